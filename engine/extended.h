#pragma once
// Extended: one value of the 80-bit extended format (64-bit significand,
// 15-bit exponent, subnormals), with exactly the operations the engine uses.
// Every operation rounds its exact result to extended precision, to nearest
// with ties to even. Float faults are not thrown here: they raise the sticky
// flags of float_environment.h, which the caller clears and tests around a
// series of operations.
//
// This build keeps the value in the x87 `long double`. Each operation pins
// its operands and its result with a compiler barrier, so that no float work
// is moved across the clearing or testing of the fault flags.

#include <cstdint>

#include "float_environment.h"

namespace tallyvon {

class Extended {
 public:
  constexpr Extended() = default;
  constexpr explicit Extended(long double v) : v_(v) {}

  // Exact: every double and every small integer is an extended value.
  static Extended fromDouble(double d) { return Extended(pin(static_cast<long double>(d))); }
  static Extended fromInt(int i) { return Extended(pin(static_cast<long double>(i))); }

  friend Extended operator+(Extended a, Extended b) { return Extended(pin(pin(a.v_) + pin(b.v_))); }
  friend Extended operator-(Extended a, Extended b) { return Extended(pin(pin(a.v_) - pin(b.v_))); }
  friend Extended operator*(Extended a, Extended b) { return Extended(pin(pin(a.v_) * pin(b.v_))); }
  friend Extended operator/(Extended a, Extended b) { return Extended(pin(pin(a.v_) / pin(b.v_))); }

  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
  friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
  friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

  // The nearest whole number, ties to even.
  Extended nearestInteger() const { return Extended(pin(__builtin_rintl(pin(v_)))); }

  // Rounds to double, to nearest with ties to even; a value beyond the
  // largest double flags an overflow and gives an infinity.
  double toDouble() const {
    volatile double d = static_cast<double>(pin(v_));
    return d;
  }

  // m * 2^e, exactly. Precondition: the product is an extended value (m has
  // no more significant bits than the exponent range leaves room for).
  static Extended fromScaledInteger(std::uint64_t m, int e) {
    return Extended(pin(__builtin_ldexpl(static_cast<long double>(m), e)));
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
