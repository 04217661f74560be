#pragma once
// How a system's paths separate folders, for the rules that take paths
// apart as text (settings_path.h) and for the system's own (file_system.h).

namespace tallyvon {

// Which characters end a file name when the path is scanned backwards.
enum class PathStyle {
  kPosix,    // "/" only; this system's own paths
  kWindows,  // "\" and ":" (a drive letter)
};

}  // namespace tallyvon
