#pragma once
// What only POSIX files have, for the POSIX-only settings tests.

#include <sys/stat.h>

#include <string>

namespace tallyvon::testing {

inline mode_t permissionsOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// The inode number of the file at `path` (through links); 0 when there is none.
inline ino_t inodeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_ino;
}

}  // namespace tallyvon::testing
