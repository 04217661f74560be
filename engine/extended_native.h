#pragma once
// The native build of Extended (contract in extended.h): the value lives in
// the x87 `long double`, whose arithmetic under a 64-bit precision control
// is exactly the extended rounding. Include extended.h, not this file.
//
// The compiler does not know that float operations set the fault flags, so
// fenced() is a compiler barrier: everything between a clearing and a test
// of the flags depends on values that pass through it.

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/extended_bits.h"
#include "engine/float_environment.h"

namespace tallyvon {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the native build needs the x87 80-bit extended long double (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "the native build needs the 15-bit exponent of the x87 extended format");
static_assert(std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "extended subnormals are part of the results");

class Extended {
 public:
  constexpr Extended() = default;

  // Exact: every double and every small integer is an extended value.
  static Extended fromDouble(double d) { return Extended(static_cast<long double>(d)); }
  static Extended fromInt(int i) { return Extended(static_cast<long double>(i)); }
  static Extended fromUint64(std::uint64_t i) { return Extended(static_cast<long double>(i)); }

  static constexpr Extended fromConstant(ExtendedConstant c) {
    return Extended(static_cast<long double>(c.significand) * exactPowerOfTwo(c.exponent));
  }

  // Precondition: the layout of a zero, subnormal, normal, infinity or NaN.
  static Extended fromBits(ExtendedBits b) {
    long double v = 0;
    std::memcpy(&v, &b.significand, sizeof b.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof b.significand, &b.signAndExponent,
                sizeof b.signAndExponent);
    return Extended(v);
  }

  ExtendedBits bits() const {
    ExtendedBits b;
    std::memcpy(&b.significand, &v_, sizeof b.significand);
    std::memcpy(&b.signAndExponent,
                reinterpret_cast<const unsigned char*>(&v_) + sizeof b.significand,
                sizeof b.signAndExponent);
    return b;
  }

  friend Extended fenced(Extended x) { return Extended(pin(x.v_)); }

  friend Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
  friend Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_); }
  friend Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_); }
  friend Extended operator/(Extended a, Extended b) { return Extended(a.v_ / b.v_); }

  // Equality is quiet (fucomi); the ordered comparisons raise the invalid
  // operation for a NaN, so they are the ordered compare fcomi itself:
  // clang compiles every long double comparison to the quiet one.
  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend bool operator<(Extended a, Extended b) { return orderedAbove(b.v_, a.v_); }
  friend bool operator<=(Extended a, Extended b) { return orderedAboveOrEqual(b.v_, a.v_); }
  friend bool operator>=(Extended a, Extended b) { return orderedAboveOrEqual(a.v_, b.v_); }

  Extended nearestInteger() const { return Extended(__builtin_rintl(v_)); }
  Extended truncated() const { return Extended(__builtin_truncl(v_)); }

  // The rounding is done here, before anything that follows.
  double toDouble() const {
    double d = static_cast<double>(pin(v_));
    asm volatile("" : "+m"(d) : : "memory");
    return d;
  }

  static Extended fromScaledInteger(std::uint64_t m, int e) {
    return Extended(__builtin_ldexpl(static_cast<long double>(m), e));
  }

  void toScaledInteger(std::uint64_t& m, int& e) const {
    int binaryExponent = 0;
    const long double fraction = __builtin_frexpl(v_, &binaryExponent);
    m = static_cast<std::uint64_t>(__builtin_ldexpl(fraction, 64));
    e = binaryExponent - 64;
  }

  std::uint64_t toUint64() const { return static_cast<std::uint64_t>(v_); }
  std::int64_t toInt64() const { return static_cast<std::int64_t>(v_); }

  bool isZero() const { return v_ == 0; }
  bool isFinite() const { return __builtin_isfinite(v_); }

 private:
  constexpr explicit Extended(long double v) : v_(v) {}

  // x > y and x >= y by fcomi, which compares st(0) with st(1): a NaN sets
  // the carry and zero flags (false for both) and raises the invalid operation.
  static bool orderedAbove(long double x, long double y) {
    bool above;
    asm volatile("fcomi %%st(1), %%st" : "=@cca"(above) : "t"(x), "u"(y));
    return above;
  }
  static bool orderedAboveOrEqual(long double x, long double y) {
    bool aboveOrEqual;
    asm volatile("fcomi %%st(1), %%st" : "=@ccae"(aboveOrEqual) : "t"(x), "u"(y));
    return aboveOrEqual;
  }

  static long double pin(long double x) {
    asm volatile("" : "+m"(x) : : "memory");
    return x;
  }

  // 2^e, exactly, for a normal power of two; by squaring, so that constant
  // tables stay cheap to evaluate at compile time.
  static constexpr long double exactPowerOfTwo(int e) {
    long double result = 1;
    long double factor = e < 0 ? 0.5L : 2.0L;
    for (unsigned n = static_cast<unsigned>(e < 0 ? -e : e); n != 0;) {
      if (n & 1u) result *= factor;
      n >>= 1;
      if (n != 0) factor *= factor;
    }
    return result;
  }

  long double v_ = 0;
};

}  // namespace tallyvon
