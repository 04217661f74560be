#pragma once
// One line of a settings file saved in UTF-16 (as Notepad's "Unicode"
// does) in the program's 8-bit text, and back: the one place that decides
// what the 8-bit texts mean, one file per platform.
//   POSIX (utf16_line_posix.cpp): UTF-8, the system's own text
//     (common/utf16_bytes.h).
//   Windows (utf16_line_windows.cpp): the system's ANSI code page, as
//     Windows' own profile functions read such a file and as the window
//     reads a memory text that is no UTF-8; a line that the code page
//     cannot hold, or whose bytes would read as UTF-8, in UTF-8.
// A line here is what stands between two line feeds: it holds none, and
// neither does its 8-bit text.
//   utf16OfTextLine(textOfUtf16Line(u)) == u for every line u without lone
//   surrogates, so a line that nobody changed goes back as it came.

#include <string>
#include <string_view>

namespace tallyvon {

std::string textOfUtf16Line(std::u16string_view line);
std::u16string utf16OfTextLine(std::string_view line);

}  // namespace tallyvon
