#pragma once
// UTF-16 and the program's 8-bit text read as UTF-8, both ways, keeping
// the bytes that are no part of valid UTF-8 (common/utf8.h decides): each
// such byte, 0x80 to 0xFF, is the lone unit U+DC00 + byte, as the window's
// UTF-16 fields hold it. A lone surrogate outside U+DC80 to U+DCFF has no
// byte and becomes U+FFFD.
//   utf8OfUtf16(utf16OfUtf8(b)) == b for every byte string b;
//   utf16OfUtf8(utf8OfUtf16(u)) == u for every u without lone surrogates.
// (The examples below are C string literals.)

#include <string>
#include <string_view>

namespace tallyvon {

// "Left=5" -> u"Left=5";  "\xE9\x9B\xBB" -> u"電";  "caf\xE9" -> u"caf\xDCE9"
std::u16string utf16OfUtf8(std::string_view bytes);

// u"電" -> "\xE9\x9B\xBB";  u"caf\xDCE9" -> "caf\xE9";  u"\xD800" "1" -> "\xEF\xBF\xBD" "1"
std::string utf8OfUtf16(std::u16string_view units);

// Whether `bytes` are valid UTF-8 from end to end (ASCII included).
bool isValidUtf8(std::string_view bytes);

}  // namespace tallyvon
