#pragma once
// How the bytes of a settings file stand for the 8-bit text that the INI
// rules read and change (profile_text.h).
//
// Most files are that text itself: UTF-8 with or without its byte-order
// mark, or bytes of any other 8-bit encoding. A file that begins with the
// byte-order mark of UTF-16, FF FE (little-endian, as Notepad saves
// "Unicode") or FE FF (big-endian), is UTF-16: its text is each line's
// 8-bit text (utf16_line.h) without the mark. A change to such a file is
// written back in UTF-16, with the same mark and byte order; the lines at
// either end of the text that the change left as they were keep their
// bytes exactly, whatever their characters, and only the lines between are
// converted back. An odd last byte, half of a unit, stays at the end.
// (The examples below are C string literals.)

#include <string>
#include <string_view>

namespace tallyvon {

enum class ProfileFileEncoding { kEightBit, kUtf16LittleEndian, kUtf16BigEndian };

// "\xFF\xFE[\0" -> kUtf16LittleEndian;  "\xFE\xFF\0[" -> kUtf16BigEndian;
// "[Window]" -> kEightBit;  "\xEF\xBB\xBF[Window]" -> kEightBit
ProfileFileEncoding profileFileEncodingOf(std::string_view fileBytes);

// The text that the file's bytes stand for.
// "[Window]\nLeft=5\n" -> itself;  "\xFF\xFE" "L\0=\0" "5\0\r\0\n\0" -> "L=5\r\n"
std::string profileTextOfFile(std::string_view fileBytes);

// The bytes of the file `fileBytes` once its text is `newText`.
// ("[W]\n", "[W]\nL=1\n") -> "[W]\nL=1\n";
// ("\xFE\xFF\0L\0=\0" "5", "L=6") -> "\xFE\xFF\0L\0=\0" "6"
std::string profileFileWithText(std::string_view fileBytes, std::string_view newText);

}  // namespace tallyvon
