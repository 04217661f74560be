#pragma once
// UTF-16 and the program's 8-bit text read as UTF-8, both ways, keeping
// the bytes that are no part of valid UTF-8: the mapping of
// common/utf16_bytes.h, with the NUL byte kept as U+0000, as a UTF-16 file
// holds it.
//   utf8OfUtf16(utf16OfUtf8(b)) == b for every byte string b;
//   utf16OfUtf8(utf8OfUtf16(u)) == u for every u without lone surrogates.
// (The examples below are C string literals.)

#include <string>
#include <string_view>

#include "common/utf16_bytes.h"

namespace tallyvon {

// "Left=5" -> u"Left=5";  "\xE9\x9B\xBB" -> u"電";  "caf\xE9" -> u"caf\xDCE9"
inline std::u16string utf16OfUtf8(std::string_view bytes) { return utf16OfBytes(bytes); }

// u"電" -> "\xE9\x9B\xBB";  u"caf\xDCE9" -> "caf\xE9";  u"\xD800" "1" -> "\xEF\xBF\xBD" "1"
inline std::string utf8OfUtf16(std::u16string_view units) { return bytesOfUtf16(units); }

}  // namespace tallyvon
