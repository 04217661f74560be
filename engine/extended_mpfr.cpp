#include <mpfr.h>

#include <cmath>
#include <cstdint>

#include "engine/extended.h"

namespace tallyvon {

namespace {

constexpr mpfr_prec_t kPrecision = 64;
// MPFR's exponents of the extended range: the smallest subnormal 2^-16445 is
// 0.1b * 2^-16444, the largest value lies just below 2^16384.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;
// The exponent of the smallest normal value 2^-16382.
constexpr std::int32_t kSmallestNormalExponent = -16381;

static_assert(GMP_NAIL_BITS == 0, "limbs must use all their bits");
static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs of 32 or 64 bits");
constexpr int kLimbs = 64 / GMP_NUMB_BITS;

// Sets the extended exponent range for one operation and puts back whatever
// range the thread had, so that other users of MPFR are not disturbed.
class ExtendedRange {
 public:
  ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
  }
  ~ExtendedRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

}  // namespace

// One MPFR number of 64-bit precision whose significand lives in this
// object; it reads and writes the fields of an Extended.
class MpfrNumber {
 public:
  MpfrNumber() {
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(x_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
  }

  explicit MpfrNumber(const Extended& v) {
    int kind = MPFR_ZERO_KIND;
    switch (v.kind_) {
      case Extended::Kind::kZero: kind = MPFR_ZERO_KIND; break;
      case Extended::Kind::kRegular: kind = MPFR_REGULAR_KIND; break;
      case Extended::Kind::kInfinity: kind = MPFR_INF_KIND; break;
      case Extended::Kind::kNaN: kind = MPFR_NAN_KIND; break;
    }
    for (int i = 0; i < kLimbs; ++i) {
      limbs_[i] = static_cast<mp_limb_t>(v.significand_ >> (i * GMP_NUMB_BITS));
    }
    mpfr_custom_init_set(x_, v.negative_ ? -kind : kind, v.exponent_, kPrecision, limbs_);
  }

  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;

  mpfr_ptr get() { return x_; }
  mpfr_srcptr get() const { return x_; }

  Extended value() const {
    const int signedKind = mpfr_custom_get_kind(x_);
    const bool negative = signedKind < 0;
    switch (negative ? -signedKind : signedKind) {
      case MPFR_ZERO_KIND: return Extended(Extended::Kind::kZero, negative, 0, 0);
      case MPFR_INF_KIND: return Extended(Extended::Kind::kInfinity, negative, 0, 0);
      case MPFR_NAN_KIND: return Extended(Extended::Kind::kNaN, true, 0, 0);
      default: break;
    }
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(x_));
    std::uint64_t significand = 0;
    for (int i = 0; i < kLimbs; ++i) {
      significand |= static_cast<std::uint64_t>(limbs[i]) << (i * GMP_NUMB_BITS);
    }
    return Extended(Extended::Kind::kRegular, negative,
                    static_cast<std::int32_t>(mpfr_custom_get_exp(x_)), significand);
  }

 private:
  mp_limb_t limbs_[kLimbs];
  mpfr_t x_;
};

namespace {

enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

bool isNaN(const Extended& x) { return !x.isFinite() && !(x == x); }

Extended apply(Operation operation, Extended a, Extended b) {
  const MpfrNumber x(a);
  const MpfrNumber y(b);
  MpfrNumber r;
  {
    ExtendedRange range;
    int ternary = 0;
    switch (operation) {
      case Operation::kAdd: ternary = mpfr_add(r.get(), x.get(), y.get(), MPFR_RNDN); break;
      case Operation::kSubtract: ternary = mpfr_sub(r.get(), x.get(), y.get(), MPFR_RNDN); break;
      case Operation::kMultiply: ternary = mpfr_mul(r.get(), x.get(), y.get(), MPFR_RNDN); break;
      case Operation::kDivide: ternary = mpfr_div(r.get(), x.get(), y.get(), MPFR_RNDN); break;
    }
    mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
  }
  // The faults as the x87 unit flags them: an invalid operation makes a NaN
  // from operands that are not NaNs (inf - inf, 0 * inf, 0 / 0, inf / inf);
  // a finite nonzero value divided by zero is a division by zero; finite
  // operands with an infinite result overflowed.
  const bool operandsFinite = a.isFinite() && b.isFinite();
  if (mpfr_nan_p(r.get())) {
    if (!isNaN(a) && !isNaN(b)) raiseFloatFaults(kInvalidOperation);
  } else if (operation == Operation::kDivide && b.isZero()) {
    if (operandsFinite) raiseFloatFaults(kDivisionByZero);
  } else if (mpfr_inf_p(r.get()) && operandsFinite) {
    raiseFloatFaults(kOverflow);
  }
  return r.value();
}

// An ordered comparison with a NaN is an invalid operation on the x87 unit
// (fcomi); equality tests are quiet (fucomi).
bool orderedWithNaN(const MpfrNumber& x, const MpfrNumber& y) {
  if (!mpfr_nan_p(x.get()) && !mpfr_nan_p(y.get())) return false;
  raiseFloatFaults(kInvalidOperation);
  return true;
}

}  // namespace

Extended Extended::fromDouble(double d) {
  MpfrNumber r;
  mpfr_set_d(r.get(), d, MPFR_RNDN);  // exact: 53 bits fit in 64
  return r.value();
}

Extended Extended::fromInt(int i) {
  const bool negative = i < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(i))
               : static_cast<std::uint64_t>(i);
  return fromMagnitude(negative, magnitude, 0);
}

Extended Extended::fromBits(ExtendedBits b) {
  const bool negative = (b.signAndExponent & kExtendedSignBit) != 0;
  const int biased = b.signAndExponent & kExtendedExponentMask;
  if (biased == kExtendedExponentMask) {
    return (b.significand << 1) == 0 ? Extended(Kind::kInfinity, negative, 0, 0)
                                     : Extended(Kind::kNaN, true, 0, 0);
  }
  if (biased == 0) {  // zero or subnormal: significand * 2^-16445
    return fromMagnitude(negative, b.significand, kSmallestNormalExponent - 64);
  }
  return Extended(Kind::kRegular, negative, biased - kExtendedExponentBias + 1, b.significand);
}

ExtendedBits Extended::bits() const {
  const std::uint16_t sign = negative_ ? kExtendedSignBit : 0;
  switch (kind_) {
    case Kind::kZero: return {sign, 0};
    case Kind::kInfinity:
      return {static_cast<std::uint16_t>(sign | kExtendedExponentMask), std::uint64_t{1} << 63};
    case Kind::kNaN: return kExtendedDefaultNaN;
    case Kind::kRegular: break;
  }
  if (exponent_ < kSmallestNormalExponent) {  // subnormal: the quantum is 2^-16445
    return {sign, significand_ >> (kSmallestNormalExponent - exponent_)};
  }
  return {static_cast<std::uint16_t>(sign | (exponent_ - 1 + kExtendedExponentBias)), significand_};
}

Extended operator+(Extended a, Extended b) { return apply(Operation::kAdd, a, b); }
Extended operator-(Extended a, Extended b) { return apply(Operation::kSubtract, a, b); }
Extended operator*(Extended a, Extended b) { return apply(Operation::kMultiply, a, b); }
Extended operator/(Extended a, Extended b) { return apply(Operation::kDivide, a, b); }

bool operator==(Extended a, Extended b) {
  const MpfrNumber x(a);
  const MpfrNumber y(b);
  return mpfr_equal_p(x.get(), y.get()) != 0;
}

bool operator<(Extended a, Extended b) {
  const MpfrNumber x(a);
  const MpfrNumber y(b);
  return !orderedWithNaN(x, y) && mpfr_less_p(x.get(), y.get()) != 0;
}

bool operator<=(Extended a, Extended b) {
  const MpfrNumber x(a);
  const MpfrNumber y(b);
  return !orderedWithNaN(x, y) && mpfr_lessequal_p(x.get(), y.get()) != 0;
}

bool operator>=(Extended a, Extended b) {
  const MpfrNumber x(a);
  const MpfrNumber y(b);
  return !orderedWithNaN(x, y) && mpfr_greaterequal_p(x.get(), y.get()) != 0;
}

Extended Extended::nearestInteger() const {
  const MpfrNumber x(*this);
  MpfrNumber r;
  {
    ExtendedRange range;
    mpfr_rint(r.get(), x.get(), MPFR_RNDN);  // ties to even; whole numbers are never subnormal
  }
  return r.value();
}

Extended Extended::truncated() const {
  const MpfrNumber x(*this);
  MpfrNumber r;
  mpfr_trunc(r.get(), x.get());  // exact: a whole number has no more bits than x
  return r.value();
}

double Extended::toDouble() const {
  const MpfrNumber x(*this);
  // Correctly rounded, also to the double subnormals; beyond the largest
  // double (after rounding) it gives an infinity.
  const double d = mpfr_get_d(x.get(), MPFR_RNDN);
  if (std::isinf(d) && isFinite()) raiseFloatFaults(kOverflow);
  return d;
}

}  // namespace tallyvon
