#pragma once
// Extended: one value of the 80-bit extended format (64-bit significand,
// 15-bit exponent, subnormals), with exactly the operations the engine uses.
// Every operation rounds its exact result to extended precision, to nearest
// with ties to even. Float faults are not thrown here: they raise the sticky
// flags of float_environment.h, which the caller clears and tests around a
// series of operations.
//
// This build keeps the value in the x87 `long double`. The compiler does not
// know that float operations set the fault flags, so code that clears and
// tests them passes the first operands and the last result of its series
// through fenced(): a compiler barrier that keeps the series between the
// clearing and the test. Everything in between depends on those values.

#include <cstdint>

#include "float_environment.h"

namespace tallyvon {

class Extended {
 public:
  constexpr Extended() = default;
  constexpr explicit Extended(long double v) : v_(v) {}

  // Exact: every double and every small integer is an extended value.
  static Extended fromDouble(double d) { return Extended(static_cast<long double>(d)); }
  static Extended fromInt(int i) { return Extended(static_cast<long double>(i)); }
  static Extended fromUint64(std::uint64_t i) { return Extended(static_cast<long double>(i)); }

  // The same value, materialised here: float work that produces it happens
  // before this point, float work that uses it after.
  friend Extended fenced(Extended x) { return Extended(pin(x.v_)); }

  friend Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
  friend Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_); }
  friend Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_); }
  friend Extended operator/(Extended a, Extended b) { return Extended(a.v_ / b.v_); }

  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
  friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
  friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

  // The nearest whole number, ties to even.
  Extended nearestInteger() const { return Extended(__builtin_rintl(v_)); }

  // Rounds to double, to nearest with ties to even; a value beyond the
  // largest double flags an overflow and gives an infinity. The rounding is
  // done here, before anything that follows.
  double toDouble() const {
    double d = static_cast<double>(pin(v_));
    asm volatile("" : "+m"(d) : : "memory");
    return d;
  }

  // m * 2^e, exactly. Precondition: the product is an extended value (m has
  // no more significant bits than the exponent range leaves room for).
  static Extended fromScaledInteger(std::uint64_t m, int e) {
    return Extended(__builtin_ldexpl(static_cast<long double>(m), e));
  }

  // Splits a finite positive value into m * 2^e with m in [2^63, 2^64).
  void toScaledInteger(std::uint64_t& m, int& e) const {
    int binaryExponent = 0;
    const long double fraction = __builtin_frexpl(v_, &binaryExponent);
    m = static_cast<std::uint64_t>(__builtin_ldexpl(fraction, 64));
    e = binaryExponent - 64;
  }

  // Precondition: a whole number in [0, 2^64).
  std::uint64_t toUint64() const { return static_cast<std::uint64_t>(v_); }

  bool isZero() const { return v_ == 0; }
  bool isFinite() const { return __builtin_isfinite(v_); }
  long double native() const { return v_; }

 private:
  static long double pin(long double x) {
    asm volatile("" : "+m"(x) : : "memory");
    return x;
  }

  long double v_ = 0;
};

}  // namespace tallyvon
