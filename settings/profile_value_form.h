#pragma once
// How a value text stands in a settings file line after "key=".
//
// A value is read as Windows' own profile service reads it: the blanks
// around it are no part of it, one pair of matching quotes around it
// (double or single) is taken off, and nothing between them is an escape;
// a ";" or "#" after the "=" is part of the value, never a comment.
// A value is written as it stands, except one that would not read back as
// itself that way: one that begins or ends with a blank, begins and ends
// with the same quote, or ends with a carriage return (which the line end
// would take). That one alone is put in one pair of double quotes, with
// nothing inside escaped. A line feed cannot stand in a line: a value
// keeps what comes before its first one (profileValueKept).
// Files that earlier versions wrote with escapes in quoted values
// ("a\\b" for a\b) read with the backslashes as they stand.

#include <string>
#include <string_view>

namespace tallyvon {

// What a settings file keeps of `value`: the text before its first line
// feed, as a line of the file cannot hold one. (The memory texts come from
// single-line fields and never hold one.)
// "12.5" -> "12.5";  "1\n2" -> "1";  "a\r\nb" -> "a\r"
std::string_view profileValueKept(std::string_view value);

// The text to write after "key=".
// "12.5" -> "12.5";  "" -> "";  "a;b" -> "a;b";  "C:\\t" -> "C:\\t";
// " 7 " -> "\" 7 \"";  "\"q\"" -> "\"\"q\"\"";  "'12'" -> "\"'12'\"";
// "'12" -> "'12";  "one\ntwo" -> "one"
std::string encodeProfileValue(std::string_view value);

// The value that a line holds, given the text after its "=" (the line end
// already taken off). Blanks (spaces, tabs) around it are not part of it;
// one pair of enclosing quotes, both double or both single, is taken off,
// the text between them kept as it stands.
// "  12.5 " -> "12.5";  "\" 7 \"" -> " 7 ";  "\"a\\b\\\\c\"" -> "a\\b\\\\c";
// "\"unclosed" -> "\"unclosed";  "'abc'" -> "abc";  "\"'q'\"" -> "'q'";
// "a;b" -> "a;b"
std::string decodeProfileValue(std::string_view rawText);

// True for the blanks that surround names and values in a line.
constexpr bool isProfileBlank(char c) { return c == ' ' || c == '\t'; }

// The text without its leading and trailing blanks.
std::string_view trimProfileBlanks(std::string_view text);

}  // namespace tallyvon
