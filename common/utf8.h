#pragma once
// Walking outside bytes as UTF-8: the one place that decides which byte
// sequences are valid UTF-8 and where a character begins and ends, in
// either direction.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyvon {

struct Utf8Character {
  std::size_t length = 0;  // in bytes; 1 or more
  bool valid = false;
  char32_t codePoint = 0;  // for a valid character
};

// The character at the start of the non-empty `s`. An invalid one is the
// longest start of a valid sequence there, at least one byte, which is what
// one U+FFFD stands for in Unicode's substitution of maximal subparts
// (overlong forms, surrogates and code points beyond U+10FFFF are invalid).
// "あ" -> 3, valid, U+3042;  "\xE3\x81" -> 2, invalid;  "\xE0\x80" -> 1,
// invalid;  "\xFF" -> 1, invalid;  "A" -> 1, valid, U+0041
inline Utf8Character firstUtf8Character(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true, lead};
  std::size_t length = 0;
  // The second byte's range after the lead: narrower for E0, ED, F0 and F4,
  // which would otherwise allow overlong forms, surrogates or values past
  // U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false, 0};
  }
  char32_t codePoint = lead & (0x7F >> length);
  std::size_t i = 1;
  for (; i < length && i < s.size(); ++i) {
    const unsigned char b = byte(i);
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) break;
    codePoint = (codePoint << 6) | (b & 0x3F);
  }
  if (i != length) return {i, false, 0};
  return {length, true, codePoint};
}

// The character at the end of the non-empty `s`: the one that
// firstUtf8Character finds there when `s` is walked from its start, so that
// walking back cuts a text where walking forward does. A byte that is not a
// continuation byte (80 to BF) always starts a character, so the last one
// among the last four bytes starts the last character if that character
// reaches the end; otherwise the last byte is a stray continuation byte, a
// character of its own.
// "1あ" -> 3, valid, U+3042;  "1\xE3\x81" -> 2, invalid;  "1\xC0\x80" -> 1,
// invalid;  "あ\x82" -> 1, invalid;  "1" -> 1, valid, U+0031
inline Utf8Character lastUtf8Character(std::string_view s) {
  const auto isContinuation = [&](std::size_t i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    return b >= 0x80 && b <= 0xBF;
  };
  std::size_t start = s.size() - 1;
  while (start > 0 && s.size() - start < 4 && isContinuation(start)) --start;
  if (!isContinuation(start)) {
    const Utf8Character character = firstUtf8Character(s.substr(start));
    if (start + character.length == s.size()) return character;
  }
  return {1, false, 0};
}

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF) to `out`.
// U+3042 -> "\xE3\x81\x82";  U+0041 -> "A"
inline void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace tallyvon
