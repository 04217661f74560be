#pragma once
// The portable build of Extended (contract in extended.h): every operation
// is done by MPFR at 64 bits of precision with the exponent range of the
// extended format (mpfr_set_emin/mpfr_set_emax around the operation, then
// mpfr_subnormalize), rounding to nearest with ties to even. The faults are
// worked out from the operands and the result as the x87 unit flags them,
// and raised in the per-thread flags of float_environment_mpfr.cpp. Include
// extended.h, not this file.
//
// A value is kept as plain fields in MPFR's own form (class, sign, exponent
// and the 64-bit significand with its leading bit set), so it copies like a
// number and needs no allocation; MPFR works on it in place.

#include <bit>
#include <cstdint>

#include "engine/extended_bits.h"
#include "engine/float_environment.h"

namespace tallyvon {

// Raises fault flags in the calling thread, as an operation of the float
// unit would; only the portable arithmetic calls it.
void raiseFloatFaults(unsigned faults);

class MpfrNumber;

class Extended {
 public:
  constexpr Extended() = default;

  static Extended fromDouble(double d);
  static Extended fromInt(int i);
  static Extended fromUint64(std::uint64_t i) { return fromMagnitude(false, i, 0); }

  static constexpr Extended fromConstant(ExtendedConstant c) {
    return fromMagnitude(false, c.significand, c.exponent);
  }

  // Precondition: the layout of a zero, subnormal, normal, infinity or NaN.
  static Extended fromBits(ExtendedBits b);
  ExtendedBits bits() const;

  friend Extended fenced(Extended x) { return x; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);

  friend bool operator==(Extended a, Extended b);
  friend bool operator<(Extended a, Extended b);
  friend bool operator<=(Extended a, Extended b);
  friend bool operator>=(Extended a, Extended b);

  Extended nearestInteger() const;
  Extended truncated() const;
  double toDouble() const;

  static Extended fromScaledInteger(std::uint64_t m, int e) { return fromMagnitude(false, m, e); }

  void toScaledInteger(std::uint64_t& m, int& e) const {
    m = significand_;
    e = exponent_ - 64;
  }

  std::uint64_t toUint64() const {
    if (kind_ != Kind::kRegular || exponent_ <= 0) return 0;
    return exponent_ >= 64 ? significand_ : significand_ >> (64 - exponent_);
  }

  std::int64_t toInt64() const {
    const auto magnitude = static_cast<std::int64_t>(toUint64());
    return negative_ ? -magnitude : magnitude;
  }

  bool isZero() const { return kind_ == Kind::kZero; }
  bool isFinite() const { return kind_ == Kind::kZero || kind_ == Kind::kRegular; }

 private:
  friend class MpfrNumber;

  enum class Kind : std::uint8_t { kZero, kRegular, kInfinity, kNaN };

  constexpr Extended(Kind kind, bool negative, std::int32_t exponent, std::uint64_t significand)
      : kind_(kind), negative_(negative), exponent_(exponent), significand_(significand) {}

  // (-1)^negative * m * 2^e, exactly; m * 2^e must be an extended value.
  static constexpr Extended fromMagnitude(bool negative, std::uint64_t m, int e) {
    if (m == 0) return Extended(Kind::kZero, negative, 0, 0);
    const int shift = std::countl_zero(m);
    return Extended(Kind::kRegular, negative, e + 64 - shift, m << shift);
  }

  Kind kind_ = Kind::kZero;
  bool negative_ = false;
  // MPFR's exponent: a regular value is 0.significand (binary) * 2^exponent.
  std::int32_t exponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace tallyvon
