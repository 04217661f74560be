#include "tests/engine/mpfr_reference.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace tallyvon::reference {

namespace {

constexpr mpfr_prec_t kExtendedPrecision = 64;
constexpr mpfr_exp_t kExtendedEmin = -16444;  // 2^-16445, the smallest subnormal
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_exp_t kDoubleEmin = -1073;
constexpr mpfr_exp_t kDoubleEmax = 1024;

// RAII holder of one MPFR number.
class Real {
 public:
  explicit Real(mpfr_prec_t precision = kExtendedPrecision) { mpfr_init2(x_, precision); }
  ~Real() { mpfr_clear(x_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return x_; }
  mpfr_srcptr get() const { return x_; }

 private:
  mpfr_t x_;
};

struct ExtendedRange {
  ExtendedRange() {
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
  }
};

// Finishes an extended operation: brings subnormal results to the
// subnormal quantum, with the ternary value against double rounding.
void subnormalize(Real& r, int ternary) { mpfr_subnormalize(r.get(), ternary, MPFR_RNDN); }

void powerOfTen(Real& r, unsigned long k) {
  subnormalize(r, mpfr_ui_pow_ui(r.get(), 10, k, MPFR_RNDN));
}

void scale(Real& x, long p) {
  if (p == 0) return;
  const bool divide = p < 0;
  const unsigned long q = static_cast<unsigned long>(divide ? -p : p);
  auto apply = [&](unsigned long k) {
    Real factor;
    powerOfTen(factor, k);
    const int t = divide ? mpfr_div(x.get(), x.get(), factor.get(), MPFR_RNDN)
                         : mpfr_mul(x.get(), x.get(), factor.get(), MPFR_RNDN);
    subnormalize(x, t);
  };
  apply(q % 32);
  if ((q / 32) % 16 != 0) apply(32 * ((q / 32) % 16));
  if (q / 512 != 0) apply(512 * (q / 512));
}

// Rounds an extended value to double; sets overflow when beyond the range.
double toDouble(const Real& x, bool& overflow) {
  Real d(53);
  int t = mpfr_set(d.get(), x.get(), MPFR_RNDN);
  mpfr_set_emin(kDoubleEmin);
  mpfr_set_emax(kDoubleEmax);
  mpfr_clear_flags();
  t = mpfr_check_range(d.get(), t, MPFR_RNDN);
  mpfr_subnormalize(d.get(), t, MPFR_RNDN);
  overflow = mpfr_overflow_p() != 0;
  const double result = mpfr_get_d(d.get(), MPFR_RNDN);
  mpfr_set_emin(kExtendedEmin);
  mpfr_set_emax(kExtendedEmax);
  return result;
}

// The 80-bit layout of a finite extended value.
ExtendedBits layout(const Real& x) {
  ExtendedBits b;
  if (mpfr_signbit(x.get())) b.signAndExponent = 0x8000;
  if (mpfr_zero_p(x.get())) return b;
  mpz_t m;
  mpz_init(m);
  const long e = static_cast<long>(mpfr_get_z_2exp(m, x.get()));  // x = m * 2^e, |m| of 64 bits
  mpz_abs(m, m);
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, m);
  mpz_clear(m);
  // x = significand * 2^e with the top bit set, i.e. 1.f * 2^(e + 63).
  const long biased = e + 63 + 16383;
  if (biased >= 1) {
    b.signAndExponent |= static_cast<std::uint16_t>(biased);
    b.significand = significand;
  } else {  // subnormal: the quantum is 2^-16445
    b.significand = significand >> (1 - biased);
  }
  return b;
}

// Sign of |v| - 10^k, exactly.
int compareWithPowerOfTen(double v, long k) {
  Real a(4096), p(4096);
  mpfr_set_d(a.get(), std::fabs(v), MPFR_RNDN);
  mpfr_ui_pow_ui(p.get(), 10, static_cast<unsigned long>(k < 0 ? -k : k), MPFR_RNDN);
  if (k >= 0) return mpfr_cmp(a.get(), p.get());
  mpfr_mul(a.get(), a.get(), p.get(), MPFR_RNDN);  // exact at this precision
  return mpfr_cmp_ui(a.get(), 1);
}

}  // namespace

StepResult step(double acc, char op, double operand) {
  ExtendedRange range;
  StepResult out;
  if (op == '/' && operand == 0) {
    out.error = acc == 0 ? "EInvalidOp" : "EZeroDivide";
    return out;
  }
  Real a, b, r;
  mpfr_set_d(a.get(), acc, MPFR_RNDN);
  mpfr_set_d(b.get(), operand, MPFR_RNDN);
  int t = 0;
  switch (op) {
    case '+': t = mpfr_add(r.get(), a.get(), b.get(), MPFR_RNDN); break;
    case '-': t = mpfr_sub(r.get(), a.get(), b.get(), MPFR_RNDN); break;
    case '*': t = mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN); break;
    default: t = mpfr_div(r.get(), a.get(), b.get(), MPFR_RNDN); break;
  }
  subnormalize(r, t);
  bool overflow = false;
  out.value = toDouble(r, overflow);
  if (overflow) out.error = "EOverflow";
  return out;
}

ExtendedBits textToNumber(const std::string& text, bool& rejected) {
  ExtendedRange range;
  rejected = false;
  mpfr_clear_flags();
  Real a;
  mpfr_set_zero(a.get(), 1);
  std::size_t i = 0;
  unsigned long fraction = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    subnormalize(a, mpfr_mul_ui(a.get(), a.get(), 10, MPFR_RNDN));
    subnormalize(a, mpfr_add_ui(a.get(), a.get(), static_cast<unsigned long>(c - '0'), MPFR_RNDN));
    if (inFraction) ++fraction;
  }
  if (i != text.size() || mpfr_inf_p(a.get()) || mpfr_overflow_p()) {
    rejected = true;
    return {};
  }
  if (fraction < 5120) {
    scale(a, -static_cast<long>(fraction));
  } else {
    // One correctly rounded division by the exact power.
    Real p(static_cast<mpfr_prec_t>(fraction) * 4 + 64);
    mpfr_ui_pow_ui(p.get(), 10, fraction, MPFR_RNDN);
    subnormalize(a, mpfr_div(a.get(), a.get(), p.get(), MPFR_RNDN));
  }
  return layout(a);
}

std::string numberToText(double v) {
  ExtendedRange range;
  if (v == 0) return "0";
  long e = static_cast<long>(std::floor(std::log10(std::fabs(v)))) + 1;
  while (compareWithPowerOfTen(v, e) >= 0) ++e;
  while (compareWithPowerOfTen(v, e - 1) < 0) --e;

  Real x;
  mpfr_set_d(x.get(), std::fabs(v), MPFR_RNDN);
  scale(x, 18 - e);
  mpfr_rint(x.get(), x.get(), MPFR_RNDN);
  if (mpfr_cmp_d(x.get(), 1e18) >= 0) {
    subnormalize(x, mpfr_div_ui(x.get(), x.get(), 10, MPFR_RNDN));
    mpfr_rint(x.get(), x.get(), MPFR_RNDN);
    ++e;
  }
  std::string digits = std::to_string(mpfr_get_uj(x.get(), MPFR_RNDN));  // 18 digits
  std::string kept = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int pos = 14;
    while (pos >= 0 && kept[pos] == '9') kept[pos--] = '0';
    if (pos < 0) {
      kept = "1";
      ++e;
    } else {
      ++kept[pos];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

  std::string out = v < 0 ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e > 0) {
      while (static_cast<long>(kept.size()) < e) kept += '0';
      out += kept.substr(0, e);
      if (static_cast<long>(kept.size()) > e) out += "." + kept.substr(e);
    } else {
      out += "0." + std::string(static_cast<std::size_t>(-e), '0') + kept;
    }
  } else {
    out += kept.substr(0, 1);
    if (kept.size() > 1) out += "." + kept.substr(1);
    out += "E" + std::to_string(e - 1);
  }
  return out;
}

}  // namespace tallyvon::reference
