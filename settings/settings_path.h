#pragma once
// Where the settings file lies: beside the executable, with the executable's
// name and the extension ".ini".

#include <string>
#include <string_view>

namespace tallyvon {

// Which characters end a file name when the path is scanned backwards.
enum class PathStyle {
  kPosix,    // "/" only; this system's own paths
  kWindows,  // "\" and ":" (a drive letter)
};

// Replaces the extension of the executable's path by ".ini", keeping the
// whole path when the file name has no extension. The path is scanned from
// its end for ".", or a folder separator; a "." cuts the path before it, a
// separator (or no match) keeps the whole path. So only the file name's last
// dot starts an extension; a dot in a folder name never does. UTF-8 paths
// need no care for multi-byte characters: their bytes are never ASCII.
// "/opt/calc/tallyvon"     -> "/opt/calc/tallyvon.ini"
// "/opt/my.tools/numbers"  -> "/opt/my.tools/numbers.ini"
// "/opt/numbers.old.exe"   -> "/opt/numbers.old.ini"
// "C:\My.Tools\numbers", kWindows -> "C:\My.Tools\numbers.ini"
std::string settingsPathForExecutable(std::string_view executablePath,
                                      PathStyle style = PathStyle::kPosix);

// The settings file of the running program: the rule above applied to the
// executable's full path as /proc/self/exe names it (any length). If that
// link cannot be read, the file is "tallyvon.ini" in the current working
// folder, given as a full path ("/home/ann/tallyvon.ini").
std::string settingsFilePath();

}  // namespace tallyvon
