#pragma once
// Names of the temporary files that a write makes beside the settings file.
// They have one fixed length, whatever the settings file's name, so that a
// settings file whose name is near the file system's limit (255 bytes) can
// still be written. Each one tells, by a hash of the settings file's name,
// which settings file it belongs to, so that the next write of that file
// can remove what a process killed during a save left behind, and nothing
// else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallyvon {

inline constexpr std::size_t kTemporaryFileNameLength = 39;

// ".tallyvon-", 16 hexadecimal digits of the 64-bit FNV-1a hash of the
// settings file's name, "-", 8 hexadecimal digits of `unique`, ".tmp".
// ("tallyvon.ini", 0x0123abcd) -> ".tallyvon-4b6d2734460f6990-0123abcd.tmp"
// ("numbers.ini", 7)           -> ".tallyvon-c8cb8b8ba42fa135-00000007.tmp"
std::string temporaryFileName(std::string_view settingsFileName, std::uint32_t unique);

// Whether `name` is a temporary file name of the settings file named
// `settingsFileName`, whatever its unique part; also in the form that
// earlier versions used: ".", the settings file's name, ".tmp" and one to
// nine decimal digits.
// (".tallyvon-4b6d2734460f6990-ffffffff.tmp", "tallyvon.ini")  -> true
// (".tallyvon-4b6d2734460f6990-ffffffff.tmp", "numbers.ini")   -> false
// (".tallyvon-4b6d2734460f6990-0123abcd.tmp~", "tallyvon.ini") -> false
// (".tallyvon.ini.tmp123456789", "tallyvon.ini") -> true
// (".tallyvon.ini.tmp", "tallyvon.ini") -> false
bool isTemporaryFileOf(std::string_view name, std::string_view settingsFileName);

// The lock file that Windows requests keep beside the settings file
// (file_system.h): ".tallyvon-", the same 16 hexadecimal digits of the
// name's hash, ".lock". Never taken for a temporary file.
// "TALLYVON.INI" -> ".tallyvon-f043684e5f541db0.lock"
std::string lockFileName(std::string_view settingsFileName);

}  // namespace tallyvon
