#pragma once
// Walking outside bytes as UTF-8.

#include <cstddef>
#include <string_view>

namespace tallyvon {

struct Utf8Character {
  std::size_t length = 0;  // in bytes; 1 or more
  bool valid = false;
};

// The character at the start of the non-empty `s`. An invalid one is the
// longest start of a valid sequence there, at least one byte, which is what
// one U+FFFD stands for in Unicode's substitution of maximal subparts
// (overlong forms, surrogates and code points beyond U+10FFFF are invalid).
// "あ" -> 3, valid; "\xE3\x81" -> 2, invalid; "\xE0\x80" -> 1, invalid;
// "\xFF" -> 1, invalid; "A" -> 1, valid
Utf8Character firstUtf8Character(std::string_view s);

}  // namespace tallyvon
