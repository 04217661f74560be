#pragma once
// The error box's words: its caption is the application title, made from the
// executable's file name; its text is the error's message, with a point
// appended by the rule below. The front end shows the box.

#include <functional>
#include <string>
#include <string_view>

namespace tallyvon {

// The message with "." appended when it is not empty and its last whole
// character compares greater than "." byte by byte: letters, digits and every
// multi-byte character get the point; ".", ")", " " and the like do not.
// "0 による浮動小数点数除算" -> "0 による浮動小数点数除算."
// "abc" -> "abc."; "abc." -> "abc."; "f(x)" -> "f(x)"; "" -> ""
std::string errorBoxText(std::string_view message);

// Lower-cases a UTF-8 text by the platform's rules.
using LowerCase = std::function<std::string(std::string_view)>;

// The application title (UTF-8): the file name without its folders ("/" and
// "\" both end a folder), cut at its first ".", every character after the
// first lower-cased by `lower`.
// "/usr/bin/tallyvon" -> "tallyvon"; "D:\Apps\TOOLBOX.EXE" -> "Toolbox";
// "my.tool.exe" -> "my"; "/opt/.hidden" -> ""
std::string applicationTitle(std::string_view executablePath, const LowerCase& lower);

}  // namespace tallyvon
