#pragma once
// The rule of utf16_line.h for Windows in any code page, so that tests can
// try the code pages of other systems: 932 (Shift-JIS), 1252 (Western).
// With CP_UTF8 it is the rule of POSIX.
//
// To 8-bit text: the code page's bytes when every character of the line
// has its own there (no best fit, no default character; a lone unit U+DC80
// to U+DCFF gives the byte it holds), the bytes read back as the same
// line, and they are not valid UTF-8 beyond ASCII (which would read as
// UTF-8); else UTF-8 (common/utf16_bytes.h).
// To UTF-16: a text that is valid UTF-8 as a whole is read as UTF-8; any
// other, character by character in the code page, a byte that the code
// page cannot read becoming the lone unit U+DC00 + byte (common/utf16_bytes.h).
// (The examples below are C string literals.)
// (932, u"m=電") -> "m=\x93\x64";  (1252, u"m=電") -> "m=\xE9\x9B\xBB";
// (1252, u"m=é") -> "m=\xE9";  (1252, u"Ã©") -> "\xC3\x83\xC2\xA9"
// (932, "m=\x93\x64") -> u"m=電";  (1252, "m=\xE9\x9B\xBB") -> u"m=電";
// (932, "\x93") -> u"\xDC93"

#include <string>
#include <string_view>

namespace tallyvon {

std::string textOfUtf16LineInCodePage(unsigned codePage, std::u16string_view line);
std::u16string utf16OfTextLineInCodePage(unsigned codePage, std::string_view line);

}  // namespace tallyvon
