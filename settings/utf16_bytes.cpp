#include "settings/utf16_bytes.h"

#include "common/utf8.h"

namespace tallyvon {

namespace {

// A byte that is no UTF-8 is held as this unit plus the byte.
constexpr char16_t kByteBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = firstUtf8Character(bytes.substr(at));
    if (!character.valid) return false;
    at += character.length;
  }
  return true;
}

std::u16string utf16OfUtf8(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = firstUtf8Character(bytes.substr(at));
    if (character.valid) {
      appendUtf16(units, character.codePoint);
    } else {
      // Invalid sequences never hold an ASCII byte: each of their bytes is
      // 0x80 or more.
      for (std::size_t i = 0; i < character.length; ++i) {
        units.push_back(
            static_cast<char16_t>(kByteBase + static_cast<unsigned char>(bytes[at + i])));
      }
    }
    at += character.length;
  }
  return units;
}

std::string utf8OfUtf16(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size());
  for (std::size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    if (isHighSurrogate(unit) && at + 1 < units.size() && isLowSurrogate(units[at + 1])) {
      const char32_t codePoint =
          0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[at + 1] - 0xDC00);
      appendUtf8(bytes, codePoint);
      ++at;
    } else if (unit >= kByteBase + 0x80 && unit <= kByteBase + 0xFF) {
      bytes.push_back(static_cast<char>(unit - kByteBase));
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(bytes, kReplacement);
    } else {
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace tallyvon
