#pragma once
// How the calculator's texts, which are bytes, show in an edit, and back.
//
// A memory text may come from a settings file that another machine or an
// editor wrote in Latin-1 or Shift-JIS, and it must go back into the file
// unchanged as long as the user leaves its slot alone. An edit holds
// Unicode, so the bytes show this way:
//   - each run of valid UTF-8 shows as the characters it encodes, so ASCII
//     and UTF-8 texts look and stay exactly as they always did;
//   - each byte that is no part of valid UTF-8 shows as "\x" and two
//     capital hexadecimal digits: Latin-1 "café" shows as "caf\xE9";
//   - a backslash that would read back as such an escape shows as "\x5C".
// Only the escapes that this form makes, "\x5C" and "\x80" to "\xFF" with
// capital digits, are read back as bytes; any other backslash is just a
// backslash. So "C:\temp" or a typed "\x31" mean what they say, and an
// escape never stands for a character that takes part in a calculation:
// "∧" copies a slot's shown text into the input line, and the evaluation's
// character rules reject the bytes that it cannot use.
// shownTextToBytes(bytesToShownText(b)) == b for every byte string b.
// (The examples below are C string literals.)

#include <QString>
#include <string>
#include <string_view>

namespace tallyvon {

// "12.5" -> "12.5";  "caf\xE9" -> "caf\\xE9";  "\x82\xA0" -> "\\x82\\xA0";
// "C:\\temp" -> "C:\\temp";  "\\xE9" -> "\\x5CxE9";  "\xE9\x9B\xBB" -> "電"
QString bytesToShownText(std::string_view bytes);

// The bytes of a shown text: the UTF-8 of its characters, except that each
// escape "\x5C" or "\x80" to "\xFF" gives its one byte.
// "caf\\xE9" -> "caf\xE9";  "\\x5CxE9" -> "\\xE9";  "\\x31" -> "\\x31";
// "\\xe9" -> "\\xe9";  "é" -> "\xC3\xA9"
std::string shownTextToBytes(const QString& shown);

}  // namespace tallyvon
