#include "settings/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace tallyvon {

namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask

[[noreturn]] void throwErrno(const char* step) {
  throw std::system_error(errno, std::generic_category(), step);
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the file; a failure here can mean lost data (NFS, full disk).
  void close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throwErrno("close temporary file");
  }
  void keep() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty file beside `path` that nobody else has opened.
TemporaryFile createTemporaryBeside(const std::string& path) {
  std::random_device seed;
  std::mt19937_64 random(seed() ^ static_cast<std::uint64_t>(::getpid()));
  const std::string stem = folderOf(path) + "/." + fileNameOf(path) + ".tmp";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = stem + std::to_string(random() % 1000000000ULL);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          kNewFileMode);
    if (fd >= 0) return TemporaryFile(fd, candidate);
    if (errno != EEXIST) throwErrno("create temporary file");
  }
  errno = EEXIST;
  throwErrno("create temporary file");
}

void writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throwErrno("write temporary file");
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Makes the rename itself durable; a failure here loses nothing that the
// rename has not already done, so it is not reported.
void flushFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path) {
  // O_NONBLOCK: a pipe in the file's place must not hang the reader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void replaceFileAtomically(const std::string& path, std::string_view contents,
                           const struct stat* previous) {
  TemporaryFile temporary = createTemporaryBeside(path);
  writeAll(temporary.fd(), contents);
  if (previous != nullptr) {
    // Owner first: a change of owner clears set-id bits that fchmod restores.
    // Only a privileged process may give the file away; others keep theirs.
    if (::fchown(temporary.fd(), previous->st_uid, previous->st_gid) != 0) {
      // the new file stays ours; the permission bits below still apply
    }
    if (::fchmod(temporary.fd(), previous->st_mode & 07777) != 0) throwErrno("set permissions");
  }
  if (::fsync(temporary.fd()) != 0) throwErrno("flush temporary file");
  temporary.close();
  if (::rename(temporary.path().c_str(), path.c_str()) != 0) throwErrno("replace file");
  temporary.keep();
  flushFolder(path);
}

}  // namespace tallyvon
