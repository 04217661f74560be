#pragma once
// Finding and changing one value in the text of an INI file, with nothing
// else in the text touched.
//
// The text is read line by line (a line ends at LF; a CR before it belongs
// to the line end). A UTF-8 byte-order mark (EF BB BF) at the very start of
// the text is no part of the first line, and it stays at the start when a
// value is written. A line whose first non-blank character is ";" or "#" is
// a comment. "[name]" opens the section "name"; anything after the "]" is
// ignored. "key=value" is an entry of the section above it. Blanks around
// names, around "=" and around the value are tolerated. Names match without
// regard to the case of the letters A-Z; other bytes match exactly. Only the
// first section of a name and its first entry of a key count. Lines of any
// other kind, entries before the first section, invalid UTF-8 and NUL bytes
// are carried along and never misread as a section.

#include <optional>
#include <string>
#include <string_view>

namespace tallyvon {

// Whether a section or key name can stand in a file and be found again:
// not empty, no blank at either end, no line break; a section name holds no
// "]", a key name no "=" and does not begin with "[", ";" or "#".
// section: "Window" -> true;  " Left" -> false;  "a]b" -> false;  "a=b" -> true
// key:     "Memory1" -> true;  "Left\t" -> false;  "a=b" -> false;  ";a" -> false
bool isValidProfileSectionName(std::string_view name);
bool isValidProfileKeyName(std::string_view name);

// The value of `key` in `section`, decoded (profile_value_form.h); nullopt
// when the section or the key is missing or a name is not valid.
// ("[window]\r\n left = 664 \r\n", "Window", "LEFT") -> "664"
// ("[Memory]\nmemory1=\n", "Memory", "Memory1") -> ""
// ("\xEF\xBB\xBF[Window]\nLeft=5\n", "Window", "Left") -> "5"
std::optional<std::string> findProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The text with `key` of `section` set to `value`: an existing entry keeps
// its place and its spelling and gets the new value; a new entry goes after
// the last entry of its section; a new section goes to the end of the text.
// Every other byte stays. New lines end like the text's first line (CRLF or
// LF; LF for an empty text). Requires valid names (checked by the caller).
// ("", "Window", "Left", "664") -> "[Window]\nLeft=664\n"
// ("[Memory]\r\nMemory1=12.5\r\n", "Memory", "memory1", "7")
//   -> "[Memory]\r\nMemory1=7\r\n"
// ("\xEF\xBB\xBF[Window]\nLeft=5\n", "Window", "Left", "6")
//   -> "\xEF\xBB\xBF[Window]\nLeft=6\n"
std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace tallyvon
