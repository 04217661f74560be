#include "engine/number_text.h"

#include <cmath>
#include <cstdint>

#include "common/ascii.h"
#include "engine/decimal_scaling.h"
#include "engine/decimal_separator.h"
#include "engine/errors.h"
#include "engine/exact_division.h"

namespace tallyvon {

namespace {
constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;
}  // namespace

Extended textToNumber(std::string_view text) {
  const char separator = decimalSeparator();
  // While the digits read so far form an integer below 2^64, every step of
  // "times 10, plus the digit" is exact in extended precision, so it is done
  // in integers; from the first step that would leave that range on, each
  // step is rounded to extended as usual.
  std::uint64_t exactDigits = 0;
  bool exact = true;
  // Once the integer has left the extended range it stays infinite and the
  // text is rejected whatever follows, so the remaining digits are only
  // checked, not multiplied in.
  bool outOfRange = false;
  Extended a;
  const Extended ten = Extended::fromInt(10);
  auto addDigit = [&](char c) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (exact) {
      if (exactDigits <= (UINT64_MAX - digit) / 10) {
        exactDigits = exactDigits * 10 + digit;
        return;
      }
      exact = false;
      clearFloatFaults();
      a = fenced(Extended::fromUint64(exactDigits));
    }
    if (outOfRange) return;
    a = a * ten + Extended::fromInt(static_cast<int>(digit));
    outOfRange = !a.isFinite();
  };

  std::size_t i = 0;
  for (; i < text.size() && isAsciiDigit(text[i]); ++i) addDigit(text[i]);
  std::uint64_t fractionDigits = 0;
  if (i < text.size() && text[i] == separator) {
    for (++i; i < text.size() && isAsciiDigit(text[i]); ++i, ++fractionDigits) addDigit(text[i]);
  }
  if (i < text.size()) throw EConvertError(text);
  if (exact) {
    a = Extended::fromUint64(exactDigits);
    if (fractionDigits == 0) return a;
    clearFloatFaults();
    a = fenced(a);
  }
  a = fenced(a);
  if (raisedFloatFaults() != kNoFault) throw EConvertError(text);
  a = fractionDigits < static_cast<std::uint64_t>(kScalingLimit)
          ? scaleByPowerOfTen(a, -static_cast<int>(fractionDigits))
          : divideByPowerOfTenOnce(a, fractionDigits);
  a = fenced(a);
  if (raisedFloatFaults() != kNoFault) throw EConvertError(text);
  return a;
}

int decimalExponent(double v) {
  const double magnitude = std::fabs(v);
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);  // magnitude in [2^(b-1), 2^b)
  // log10(2) * (b - 1) <= log10(magnitude) < log10(2) * b: a first guess
  // that is at most one off, corrected by exact comparisons.
  int e = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521)) + 1;
  const Extended x = Extended::fromDouble(magnitude);
  while (e <= kNearestPowerMax && nearestPowerOfTen(e) <= x) ++e;
  while (e - 1 >= kNearestPowerMin && x < nearestPowerOfTen(e - 1)) --e;
  return e;
}

namespace {

// A decimal significand: the whole number `digits` read as 0.d1d2d3... and
// scaled by 10^exponent.
struct Significand {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// Eighteen digits of a finite magnitude > 0: magnitude * 10^(18 - E) to the
// nearest whole number; a rounding that carries into a nineteenth digit
// moves the exponent up instead.
Significand eighteenDigits(double magnitude) {
  int e = decimalExponent(magnitude);
  Extended scaled = scaleByPowerOfTen(Extended::fromDouble(magnitude), 18 - e).nearestInteger();
  if (scaled >= Extended::fromUint64(kTenTo18)) {
    scaled = (scaled / Extended::fromInt(10)).nearestInteger();
    ++e;
  }
  return {scaled.toUint64(), e};
}

// Fifteen of the eighteen digits, rounded up when the sixteenth is 5 or more
// (the seventeenth and eighteenth are not looked at).
Significand fifteenDigits(Significand eighteen) {
  Significand fifteen{eighteen.digits / 1000, eighteen.exponent};
  if ((eighteen.digits / 100) % 10 >= 5) {
    ++fifteen.digits;
    if (fifteen.digits == kTenTo15) fifteen = {1, fifteen.exponent + 1};
  }
  return fifteen;
}

// The significand's digits without the zeros at their end.
std::string shownDigits(Significand significand) {
  std::string digits = std::to_string(significand.digits);
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// 0.<digits> * 10^e in fixed notation: "123" with e = 2 -> "12.3"; with
// e = 5 -> "12300"; with e = -1 -> "0.0123".
void appendFixed(std::string& out, const std::string& digits, int e, char separator) {
  if (e > 0) {
    const std::size_t whole = static_cast<std::size_t>(e);
    if (digits.size() <= whole) {
      out += digits;
      out.append(whole - digits.size(), '0');
    } else {
      out.append(digits, 0, whole);
      out += separator;
      out.append(digits, whole);
    }
  } else {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(-e), '0');
    out += digits;
  }
}

// 0.<digits> * 10^e in scientific notation, one digit before the separator:
// "123" with e = 20 -> "1.23E19"; "5" with e = -4 -> "5E-5".
void appendScientific(std::string& out, const std::string& digits, int e, char separator) {
  out += digits[0];
  if (digits.size() > 1) {
    out += separator;
    out.append(digits, 1);
  }
  out += 'E';
  out += std::to_string(e - 1);
}

}  // namespace

std::string numberToText(double v) {
  if (v == 0) return "0";
  const Significand rounded = fifteenDigits(eighteenDigits(std::fabs(v)));
  const std::string digits = shownDigits(rounded);
  const char separator = decimalSeparator();
  std::string out;
  if (std::signbit(v)) out += '-';
  if (rounded.exponent >= -3 && rounded.exponent <= 15) {
    appendFixed(out, digits, rounded.exponent, separator);
  } else {
    appendScientific(out, digits, rounded.exponent, separator);
  }
  clearFloatFaults();
  return out;
}

}  // namespace tallyvon
