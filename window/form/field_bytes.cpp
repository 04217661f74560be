#include "window/form/field_bytes.h"

#include "common/utf8.h"

namespace tallyvon {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A byte B that is no part of valid UTF-8 is held as the unit kByteBase + B,
// and so is the NUL byte, which ends the text of a Windows edit field.
constexpr char16_t kByteBase = 0xDC00;
constexpr char16_t kNulUnit = kByteBase;
constexpr char16_t kFirstByteUnit = kByteBase + 0x80;
constexpr char16_t kLastByteUnit = kByteBase + 0xFF;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendCodePoint(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  }
}

}  // namespace

std::u16string bytesToFieldText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Character character = firstUtf8Character(bytes.substr(at));
    if (bytes[at] == '\0') {
      text.push_back(kNulUnit);
      ++at;
    } else if (character.valid) {
      appendCodePoint(text, character.codePoint);
      at += character.length;
    } else {
      // Only this byte: the next one may start a valid character.
      text.push_back(static_cast<char16_t>(kByteBase + static_cast<unsigned char>(bytes[at])));
      ++at;
    }
  }
  return text;
}

std::string fieldTextToBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char16_t unit = text[at++];
    if (isHighSurrogate(unit) && at < text.size() && isLowSurrogate(text[at])) {
      appendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                            (static_cast<char32_t>(text[at]) - 0xDC00));
      ++at;
    } else if (unit == kNulUnit || (unit >= kFirstByteUnit && unit <= kLastByteUnit)) {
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
