#pragma once
// What the POSIX files behind file_system.h share: the state of a held file
// and a few helpers. Included by those files only.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "settings/file_system.h"

namespace tallyvon {

struct LockedFile::State {
  std::string path;  // the file, symbolic links already followed
  std::chrono::milliseconds wait{};
  int fd = -1;          // open for reading and writing; holds the lock
  struct stat info {};  // of that open file
  bool locked = false;  // false where the file system knows no locks
  bool createdNow = false;
  std::string contents;
};

namespace posix {

// A file descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset(other.release());
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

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
