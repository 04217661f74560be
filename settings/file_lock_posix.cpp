// Opening, locking, checking and reading the settings file (POSIX).
//
// The locks are flock() locks. They belong to one opening of the file and
// go when it is closed, also when the process dies; unlike fcntl() locks,
// they stay when the process closes some other descriptor of the same file.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include "settings/file_system.h"
#include "settings/file_system_posix.h"

namespace tallyvon {

namespace {

using posix::Descriptor;
using Clock = std::chrono::steady_clock;
// The pause between two tries grows from the first to the longest: a lock
// held for one request is usually free again within a millisecond.
constexpr std::chrono::microseconds kFirstLockPause{100};
constexpr std::chrono::microseconds kLongestLockPause{5000};
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process's umask

enum class LockResult { kLocked, kBusy, kNoLocks };

// Polls for the lock until `deadline`; kNoLocks where the file system
// refuses locks altogether (some network file systems), in which case no
// other process can hold one either.
LockResult lockUntil(int fd, int operation, Clock::time_point deadline) {
  for (std::chrono::microseconds pause = kFirstLockPause;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return LockResult::kLocked;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return LockResult::kNoLocks;
    if (Clock::now() >= deadline) return LockResult::kBusy;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestLockPause);
  }
}

// Whether `path` still names the open file: a writer may have renamed a
// new file over it while this process waited for the lock.
bool pathNamesOpenFile(const std::string& path, const struct stat& open) {
  struct stat now {};
  return ::stat(path.c_str(), &now) == 0 && now.st_dev == open.st_dev && now.st_ino == open.st_ino;
}

// The whole file from its start; false on a read error.
bool readAll(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

// O_NONBLOCK: a pipe or a device in the file's place must not hang the
// request; it makes no difference to a regular file.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

}  // namespace

FileRead readFileShared(const std::string& path, std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  for (;;) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | kOpenFlags));
    if (fd.get() < 0) {
      const bool missing = errno == ENOENT || errno == ENOTDIR;
      return {missing ? FileReadOutcome::kMissing : FileReadOutcome::kUnreadable, {}};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return {FileReadOutcome::kUnreadable, {}};
    }
    // Past the wait, or without locks, the file is read as it is: a writer
    // that renames never changes the file that is open here.
    const LockResult lock = lockUntil(fd.get(), LOCK_SH, deadline);
    if (lock == LockResult::kLocked && !pathNamesOpenFile(path, info)) continue;
    FileRead read{FileReadOutcome::kRead, {}};
    if (!readAll(fd.get(), read.bytes)) return {FileReadOutcome::kUnreadable, {}};
    return read;
  }
}

std::optional<std::string> lockFileBeside(const std::string&) { return std::nullopt; }

std::string fileToWrite(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
  if (!target) posix::throwErrno("follow symbolic link");
  return target.get();
}

namespace {

// A file opened for reading and writing, locked and read.
struct HeldFile {
  Descriptor fd;
  struct stat info {};
  bool locked = false;
  bool created = false;
  std::string contents;
};

// Opens the file at `path`, making it when there is none, locks it and
// reads it; throws as the LockedFile constructor.
HeldFile holdFile(const std::string& path, Clock::time_point deadline) {
  for (;;) {
    HeldFile held;
    held.fd.reset(::open(path.c_str(), O_RDWR | kOpenFlags));
    if (held.fd.get() < 0 && errno == ENOENT) {
      held.fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, kNewFileMode));
      if (held.fd.get() < 0 && errno == EEXIST) continue;  // another process made it just now
      held.created = held.fd.get() >= 0;
    }
    if (held.fd.get() < 0) posix::throwErrno("open file");
    if (::fstat(held.fd.get(), &held.info) != 0) posix::throwErrno("examine file");
    if (!S_ISREG(held.info.st_mode)) {
      throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                              "not a regular file");
    }
    const LockResult lock = lockUntil(held.fd.get(), LOCK_EX, deadline);
    if (lock == LockResult::kBusy) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                              "lock file: held by another process");
    }
    if (lock == LockResult::kLocked && !pathNamesOpenFile(path, held.info)) continue;
    if (!readAll(held.fd.get(), held.contents)) posix::throwErrno("read file");
    held.locked = lock == LockResult::kLocked;
    return held;
  }
}

}  // namespace

LockedFile::LockedFile(const std::string& path, std::chrono::milliseconds wait)
    : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->wait = wait;
  HeldFile held = holdFile(path, Clock::now() + wait);
  state_->fd = held.fd.release();
  state_->info = held.info;
  state_->locked = held.locked;
  state_->createdNow = held.created;
  state_->contents = std::move(held.contents);
}

void LockedFile::reread() {
  if (pathNamesOpenFile(state_->path, state_->info)) {
    if (!readAll(state_->fd, state_->contents)) posix::throwErrno("read file");
    return;
  }
  // The held file is locked until the new one is, so that no other
  // process's request gets in between.
  HeldFile held = holdFile(state_->path, Clock::now() + state_->wait);
  ::close(state_->fd);
  state_->fd = held.fd.release();
  state_->info = held.info;
  state_->locked = held.locked;
  state_->createdNow = held.created;
  state_->contents = std::move(held.contents);
}

LockedFile::~LockedFile() {
  if (state_ && state_->fd >= 0) ::close(state_->fd);  // releases the lock
}

const std::string& LockedFile::contents() const { return state_->contents; }

bool LockedFile::createdNow() const { return state_->createdNow; }

bool LockedFile::hasSeveralNames() const {
  struct stat info {};
  return ::fstat(state_->fd, &info) == 0 && info.st_nlink > 1;
}

void LockedFile::removeCreatedFile() {
  if (!state_->createdNow) return;
  // Only while the path still names the file made here; processes waiting
  // for its lock then find it gone and start afresh.
  if (pathNamesOpenFile(state_->path, state_->info)) ::unlink(state_->path.c_str());
  state_->createdNow = false;
}

}  // namespace tallyvon
