#pragma once
// What the POSIX files behind file_system.h share: the state of a held file
// and a few helpers. Included by those files only.

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "settings/file_system.h"

namespace tallyvon {

struct LockedFile::State {
  std::string path;     // the file, symbolic links already followed
  int fd = -1;          // open for reading and writing; holds the lock
  struct stat info {};  // of that open file
  bool locked = false;  // false where the file system knows no locks
  bool createdNow = false;
  std::string contents;
};

namespace posix {

[[noreturn]] inline void throwErrno(const char* step) {
  throw std::system_error(errno, std::generic_category(), step);
}

// The folder part of a path: "." for a bare name, "/" at the root.
inline std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

inline std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace posix
}  // namespace tallyvon
