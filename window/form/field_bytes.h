#pragma once
// How the calculator's texts, which are bytes, are held by an edit field as
// UTF-16, and back. Any window toolkit with UTF-16 fields uses the same
// mapping.
//
// A memory text may come from a settings file that another machine or an
// editor wrote in Latin-1 or Shift-JIS, and it must go back into the file
// unchanged as long as the user leaves its slot alone; a text that the user
// types must come back exactly as typed. So:
//   - each run of valid UTF-8 becomes the characters it encodes, so ASCII
//     and UTF-8 texts look and stay exactly as they always did;
//   - each byte that is no part of valid UTF-8 (0x80 to 0xFF) becomes the
//     lone UTF-16 code unit 0xDC00 + byte, U+DC80 to U+DCFF. Such a unit is
//     half of a surrogate pair: no keyboard, input method or UTF-8 clipboard
//     can produce it alone, and valid UTF-8 never decodes to it, so it
//     cannot be mistaken for anything typed or read. Fields draw it as the
//     replacement character (a question mark in a diamond), one per byte;
//   - the NUL byte becomes the lone unit U+DC00 in the same way: a Windows
//     edit field ends its text at a NUL character, which would cut the
//     text there.
// Back to bytes, each such unit gives its byte and everything else its
// UTF-8. A lone surrogate outside that range has no UTF-8 form and no byte;
// it becomes U+FFFD.
//   fieldTextToBytes(bytesToFieldText(b)) == b for every byte string b;
//   bytesToFieldText(fieldTextToBytes(t)) == t for every text t without
//   such lone surrogates, which covers all that a user can type.
// "∧" copies a slot's field text into the input line, so the bytes travel
// along, and the evaluation's character rules reject them.
// (The examples below are C string literals.)

#include <string>
#include <string_view>

namespace tallyvon {

// "12.5" -> u"12.5";  "caf\xE9" -> u"caf\xDCE9";  "ab\0cd" -> u"ab\xDC00cd";  "\x82\xA0" ->
// u"\xDC82\xDCA0";
// "\\x5C" -> u"\\x5C";  "\xE9\x9B\xBB" -> u"電"
std::u16string bytesToFieldText(std::string_view bytes);

// The same, appended to `text`.
void appendFieldText(std::u16string& text, std::string_view bytes);

// u"caf\xDCE9" -> "caf\xE9";  u"\xDC00" -> "\0";  u"\\xE9" -> "\\xE9";  u"é" -> "\xC3\xA9";
// u"\xD800" "1" -> "\xEF\xBF\xBD" "1"
std::string fieldTextToBytes(std::u16string_view text);

}  // namespace tallyvon
