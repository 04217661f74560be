// Replacing the settings file by rename, or rewriting it in place (Linux).
//
// A new text is first written to an unnamed file in the folder (O_TMPFILE),
// so that a process killed while writing leaves nothing behind; only when it
// is complete and on the disk does it get a name, a temporary one of fixed
// length, and is at once renamed over the settings file. Where the file
// system has no unnamed files, the text is written under the temporary name
// from the start. Either way a process killed at the wrong moment can leave
// a temporary file; the next write of the same settings file removes it,
// under the lock, when no other process can be using it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <random>
#include <utility>

#include "settings/file_system.h"
#include "settings/file_system_posix.h"
#include "settings/temporary_file_name.h"

namespace tallyvon {

namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kTemporaryMode = 0600;  // until it gets the file's own

// Errors that say that the folder takes no new file. The file itself may
// still be writable.
bool meansNoNewFileHere(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Errors of O_TMPFILE that only say that the file system or kernel lacks it.
bool meansNoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

[[noreturn]] void throwCreateError(const char* step) {
  if (meansNoNewFileHere(errno)) throw NoFileBesideError(errno, std::generic_category(), step);
  posix::throwErrno(step);
}

std::uint32_t uniqueNumber() {
  static thread_local std::mt19937 random(std::random_device{}() ^
                                          static_cast<std::uint32_t>(::getpid()));
  return static_cast<std::uint32_t>(random());
}

void writeAll(int fd, std::string_view contents, const char* step) {
  for (off_t at = 0; !contents.empty();) {
    const ssize_t written = ::pwrite(fd, contents.data(), contents.size(), at);
    if (written < 0) {
      if (errno == EINTR) continue;
      posix::throwErrno(step);
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
}

// Makes a rename durable; a failure here loses nothing that the rename has
// not already done, so it is not reported.
void flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files of `settingsName` in `folder` that a killed process left.
void removeLeftovers(const std::string& folder, const std::string& settingsName) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) {
    if (isTemporaryFileOf(entry->d_name, settingsName)) {
      ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

// The new file's content, permissions and owner, flushed to the disk.
void fillNewFile(int fd, std::string_view contents, const struct stat& like) {
  writeAll(fd, contents, "write temporary file");
  // Owner first: a change of owner clears set-id bits that fchmod restores.
  // Only a privileged process may give the file away; others keep theirs.
  if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
    // the new file stays ours; the permission bits below still apply
  }
  if (::fchmod(fd, like.st_mode & 07777) != 0) posix::throwErrno("set permissions");
  if (::fsync(fd) != 0) posix::throwErrno("flush temporary file");
}

// A named file in the folder: removed again unless kept.
class NamedTemporary {
 public:
  NamedTemporary() = default;
  NamedTemporary(const NamedTemporary&) = delete;
  NamedTemporary& operator=(const NamedTemporary&) = delete;
  ~NamedTemporary() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void name(std::string path) { path_ = std::move(path); }
  const std::string& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  std::string path_;
};

// Tries to give the unnamed file `fd` a temporary name; false where that is
// impossible (no /proc), so that the caller writes a named file instead.
bool linkUnnamed(int fd, const std::string& folder, const std::string& settingsName,
                 NamedTemporary& named) {
  const std::string source = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = folder + "/" + temporaryFileName(settingsName, uniqueNumber());
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named.name(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Writes `contents` into an unnamed file and names it: the new file, open
// for reading and writing; none where the file system has no unnamed
// files.
posix::Descriptor writeUnnamed(const std::string& folder, const std::string& settingsName,
                               std::string_view contents, const struct stat& like,
                               NamedTemporary& named) {
  posix::Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kTemporaryMode));
  if (fd.get() < 0) {
    if (meansNoUnnamedFiles(errno)) return fd;
    throwCreateError("create temporary file");
  }
  fillNewFile(fd.get(), contents, like);
  if (!linkUnnamed(fd.get(), folder, settingsName, named)) fd.reset();
  return fd;
}

// The new file, written under a temporary name, open for reading and
// writing.
posix::Descriptor writeNamed(const std::string& folder, const std::string& settingsName,
                             std::string_view contents, const struct stat& like,
                             NamedTemporary& named) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = folder + "/" + temporaryFileName(settingsName, uniqueNumber());
    posix::Descriptor fd(::open(
        candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kTemporaryMode));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      throwCreateError("create temporary file");
    }
    named.name(candidate);
    fillNewFile(fd.get(), contents, like);
    return fd;
  }
  errno = EEXIST;
  posix::throwErrno("create temporary file");
}

}  // namespace

void LockedFile::replace(std::string_view contents) {
  const std::string folder = posix::folderOf(state_->path);
  const std::string settingsName = posix::fileNameOf(state_->path);
  if (state_->locked) removeLeftovers(folder, settingsName);
  NamedTemporary named;
  posix::Descriptor fresh = writeUnnamed(folder, settingsName, contents, state_->info, named);
  if (fresh.get() < 0) fresh = writeNamed(folder, settingsName, contents, state_->info, named);
  // The new file is locked before it takes the name, so that the hold goes
  // on across the rename: a process waiting for the old file's lock finds
  // the file replaced and waits for the new one's.
  if (state_->locked && ::flock(fresh.get(), LOCK_EX | LOCK_NB) != 0) {
    posix::throwErrno("lock new file");
  }
  struct stat info {};
  if (::fstat(fresh.get(), &info) != 0) posix::throwErrno("examine new file");
  if (::rename(named.path().c_str(), state_->path.c_str()) != 0) posix::throwErrno("replace file");
  named.keep();
  flushFolder(folder);
  ::close(state_->fd);
  state_->fd = fresh.release();
  state_->info = info;
  state_->createdNow = false;
  state_->contents = contents;
}

void LockedFile::rewriteInPlace(std::string_view contents) {
  const int fd = state_->fd;
  const std::string& old = state_->contents;
  const auto oldSize = static_cast<off_t>(old.size());
  const auto newSize = static_cast<off_t>(contents.size());
  if (newSize > oldSize && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    posix::throwErrno("reserve room");
  }
  try {
    writeAll(fd, contents, "write file");
    if (newSize < oldSize && ::ftruncate(fd, newSize) != 0) posix::throwErrno("shorten file");
  } catch (const std::system_error&) {
    // Put the old text back; it fits where it stood before.
    try {
      writeAll(fd, old, "restore file");
    } catch (const std::system_error&) {
      // nothing more can be done; the first error is the one reported
    }
    if (::ftruncate(fd, oldSize) != 0) {
      // as above
    }
    throw;
  }
  if (::fsync(fd) != 0) posix::throwErrno("flush file");
  state_->createdNow = false;
  state_->contents = contents;
}

}  // namespace tallyvon
