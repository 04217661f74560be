#include "settings/profile_integer.h"

#include "common/ascii.h"

namespace tallyvon {

namespace {

constexpr std::uint64_t kMaxMagnitude = 2147483648ULL;  // |INT32_MIN|
constexpr int kMaxHexDigits = 8;

// Hexadecimal digits up to the end of the text, as a 32-bit pattern.
std::optional<std::int32_t> parseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (const char c : digits) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (significant > 0 || digit != 0) ++significant;
    if (significant > kMaxHexDigits) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(value);
}

// Decimal digits up to the end of the text, with the sign already taken off.
std::optional<std::int32_t> parseDecimalDigits(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? kMaxMagnitude : kMaxMagnitude - 1;
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    if (!isAsciiDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> parseProfileInteger(std::string_view text) {
  // "0x1F" is first rewritten as "$1F"; with leading spaces the "0x" stays
  // and is taken as a prefix below, to the same effect.
  std::string_view rest = text;
  bool hexadecimal = false;
  if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    rest.remove_prefix(2);
    hexadecimal = true;
  } else {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    if (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X') {
      rest.remove_prefix(1);
      hexadecimal = true;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
      rest.remove_prefix(2);
      hexadecimal = true;
    }
  }
  if (hexadecimal) return parseHexDigits(rest);

  bool negative = false;
  if (rest.front() == '-' || rest.front() == '+') {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  return parseDecimalDigits(rest, negative);
}

}  // namespace tallyvon
