#pragma once
// How a value text stands in a settings file line after "key=".
//
// A value is written plain whenever reading it back gives the same text;
// otherwise it is put in double quotes, and inside those quotes a backslash,
// a line feed and a carriage return are written as "\\", "\n" and "\r".
// So a value can never break its line, and leading or trailing blanks,
// quotes, ";" and "#" come back exactly. Plain values know no escapes: a
// hand-written "C:\temp" stays as it stands.
// A value in single quotes, as people write them by hand and as Windows'
// own profile service reads them, loses its quotes as well, and nothing
// between them is an escape. The writer never puts single quotes around a
// value, so a value that begins or ends with one goes in double quotes.

#include <string>
#include <string_view>

namespace tallyvon {

// The text to write after "key=".
// "12.5" -> "12.5";  "" -> "";  "a=b[c]" -> "a=b[c]";
// " 7 " -> "\" 7 \"";  "x;y" -> "\"x;y\"";
// "one\ntwo" -> "\"one\\ntwo\"";  "\"q\"" -> "\"\"q\"\"";  "'12'" -> "\"'12'\""
std::string encodeProfileValue(std::string_view value);

// The value that a line holds, given the text after its "=" (the line end
// already taken off). Blanks (spaces, tabs) around it are not part of it;
// one pair of enclosing double quotes is taken off and its escapes read, or
// else one pair of enclosing single quotes, the text between them kept as
// it stands.
// "  12.5 " -> "12.5";  "\" 7 \"" -> " 7 ";  "\"a\\nb\"" -> "a" LF "b";
// "\"unclosed" -> "\"unclosed";  "C:\\temp" (plain) -> "C:\\temp";
// "'abc'" -> "abc";  "' a\\n '" -> " a\\n ";  "\"'q'\"" -> "'q'"
std::string decodeProfileValue(std::string_view rawText);

// True for the blanks that surround names and values in a line.
constexpr bool isProfileBlank(char c) { return c == ' ' || c == '\t'; }

// The text without its leading and trailing blanks.
std::string_view trimProfileBlanks(std::string_view text);

}  // namespace tallyvon
