#pragma once
// Where the settings file lies: beside the executable, with the executable's
// name and the extension ".ini"; or, in a build made for a system package,
// whose programs lie where their users cannot write, in the user's
// configuration folder.

#include <string>
#include <string_view>

#include "settings/path_style.h"

namespace tallyvon {

// Replaces the extension of the executable's path by ".ini", keeping the
// whole path when the file name has no extension. The path is scanned from
// its end for ".", or a folder separator; a "." cuts the path before it, a
// separator (or no match) keeps the whole path. So only the file name's last
// dot starts an extension; a dot in a folder name never does. The program's
// paths are UTF-8 on every platform (on Windows converted from the system's
// UTF-16), and no byte of a UTF-8 multi-byte character is ASCII, so the
// scan needs no care for them: the double-byte code pages' rule, that the
// second byte of a character never counts as ".", "\" or ":", never
// applies.
// "/opt/calc/tallyvon"     -> "/opt/calc/tallyvon.ini"
// "/opt/my.tools/numbers"  -> "/opt/my.tools/numbers.ini"
// "/opt/numbers.old.exe"   -> "/opt/numbers.old.ini"
// "C:\\My.Tools\\numbers", kWindows -> "C:\\My.Tools\\numbers.ini"
std::string settingsPathForExecutable(std::string_view executablePath,
                                      PathStyle style = PathStyle::kPosix);

// The settings file of a program at `executablePath`, by the rule above;
// when the executable's path is unknown (""), "tallyvon.ini" in the working
// folder `workingFolder`, or a bare "tallyvon.ini" when that is unknown too.
// ("/opt/calc/tallyvon", "/home/ann") -> "/opt/calc/tallyvon.ini"
// ("", "/home/ann")                   -> "/home/ann/tallyvon.ini"
std::string settingsPathForProgram(std::string_view executablePath, std::string_view workingFolder,
                                   PathStyle style = PathStyle::kPosix);

// The settings file in the user's configuration folder, by the XDG base
// directory rules: "tallyvon/tallyvon.ini" in $XDG_CONFIG_HOME, or in
// "$HOME/.config" when that is unset, empty or relative (the rules ignore a
// relative one); "" when the home folder is not absolute either.
// ("/home/ann/.config", "/home/ann") -> "/home/ann/.config/tallyvon/tallyvon.ini"
// ("/srv/ann/config/", "/home/ann")  -> "/srv/ann/config/tallyvon/tallyvon.ini"
// ("", "/home/ann")                  -> "/home/ann/.config/tallyvon/tallyvon.ini"
// ("config", "/home/ann/")           -> "/home/ann/.config/tallyvon/tallyvon.ini"
// ("", "home/ann")                   -> ""
std::string settingsPathInConfigHome(std::string_view configHome, std::string_view home);

// Where a build keeps the settings file.
enum class SettingsPlace {
  kBesideExecutable,  // the rule of settingsPathForProgram; the default
  kConfigHome,        // settingsPathInConfigHome, for a system package's
                      // programs (-DTALLYVON_SETTINGS_IN_CONFIG_HOME=ON)
};

// The place that this build keeps the settings file in.
SettingsPlace builtSettingsPlace();

// The settings file of the running program in `place`:
// - kBesideExecutable: settingsPathForProgram of its full path (any length)
//   and of the current working folder;
// - kConfigHome: settingsPathInConfigHome of $XDG_CONFIG_HOME and $HOME,
//   whose missing folders, at any depth, are made here, each private to
//   the user as the rules ask (makePrivateFolders, file_system.h), so
//   that the first save finds its folder; a folder that cannot be made is
//   left to that save, which then reports the file as not writable. Where $HOME is not absolute
//   either, the settings file lies beside the executable after all.
std::string settingsFilePath(SettingsPlace place = builtSettingsPlace());

}  // namespace tallyvon
