#pragma once
// Byte strings held as UTF-16, and back, for the edit fields and for the
// settings files in UTF-16: each run of valid UTF-8 (utf8.h decides) is the
// characters it encodes, and each byte that is no part of valid UTF-8, 0x80
// to 0xFF, is the lone unit U+DC00 + byte, which valid UTF-8 never decodes
// to and no keyboard types alone. So every byte string comes back exactly:
//   bytesOfUtf16(utf16OfBytes(b)) == b for every byte string b, and
//   utf16OfBytes(bytesOfUtf16(u)) == u for every u without lone surrogates.
// Back to bytes, another lone surrogate has no byte and becomes U+FFFD.
// (The examples below are C string literals.)

#include <string>
#include <string_view>

#include "common/utf8.h"

namespace tallyvon {

// The lone unit that holds a byte: U+DC00 + byte.
inline constexpr char16_t kHeldByteBase = 0xDC00;

constexpr char16_t heldByteUnit(unsigned char byte) {
  return static_cast<char16_t>(kHeldByteBase + byte);
}

// Whether `unit` holds one of the bytes 0x80 to 0xFF, those that may be no
// part of valid UTF-8.
constexpr bool holdsForeignByte(char16_t unit) {
  return unit >= kHeldByteBase + 0x80 && unit <= kHeldByteBase + 0xFF;
}

// What becomes of the NUL byte: kept as U+0000, or held as the lone unit
// U+DC00 like a foreign byte (a Windows edit field ends its text at U+0000).
enum class NulByte { kCharacter, kLoneUnit };

// Appends the units of `bytes` to `units`.
// "caf\xE9" -> u"caf\xDCE9";  "\xE9\x9B\xBB" -> u"電";  with kLoneUnit, "a\0b" -> u"a\xDC00" "b"
inline void appendUtf16OfBytes(std::u16string& units, std::string_view bytes,
                               NulByte nul = NulByte::kCharacter) {
  const auto plainAscii = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte != 0 && byte < 0x80;
  };
  for (std::size_t at = 0; at < bytes.size();) {
    // A run of ASCII other than NUL at once: most texts are nothing else.
    std::size_t end = at;
    while (end < bytes.size() && plainAscii(bytes[end])) ++end;
    if (end > at) {
      const std::size_t from = units.size();
      units.resize(from + (end - at));
      for (std::size_t i = 0; at < end; ++i, ++at)
        units[from + i] = static_cast<char16_t>(bytes[at]);
      continue;
    }
    if (bytes[at] == '\0' && nul == NulByte::kLoneUnit) {
      units.push_back(heldByteUnit(0));
      ++at;
      continue;
    }
    const Utf8Character character = firstUtf8Character(bytes.substr(at));
    if (!character.valid) {
      // Only this byte: the next one may start a valid character.
      units.push_back(heldByteUnit(static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    char32_t codePoint = character.codePoint;
    if (codePoint < 0x10000) {
      units.push_back(static_cast<char16_t>(codePoint));
    } else {
      codePoint -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    }
    at += character.length;
  }
}

inline std::u16string utf16OfBytes(std::string_view bytes, NulByte nul = NulByte::kCharacter) {
  std::u16string units;
  units.reserve(bytes.size());
  appendUtf16OfBytes(units, bytes, nul);
  return units;
}

// u"caf\xDCE9" -> "caf\xE9";  u"é" -> "\xC3\xA9";  u"\xD800" "1" -> "\xEF\xBF\xBD" "1";
// with kLoneUnit, u"\xDC00" -> "\0"
inline std::string bytesOfUtf16(std::u16string_view units, NulByte nul = NulByte::kCharacter) {
  const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  std::string bytes;
  bytes.reserve(units.size());
  for (std::size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    if (isHigh(unit) && at + 1 < units.size() && isLow(units[at + 1])) {
      appendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                            (static_cast<char32_t>(units[at + 1]) - 0xDC00));
      ++at;
    } else if ((unit == heldByteUnit(0) && nul == NulByte::kLoneUnit) || holdsForeignByte(unit)) {
      bytes.push_back(static_cast<char>(unit - kHeldByteBase));
    } else if (isHigh(unit) || isLow(unit)) {
      appendUtf8(bytes, 0xFFFD);
    } else {
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

// Whether `bytes` are valid UTF-8 from end to end (ASCII included).
inline bool isValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = firstUtf8Character(bytes.substr(at));
    if (!character.valid) return false;
    at += character.length;
  }
  return true;
}

}  // namespace tallyvon
