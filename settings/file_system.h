#pragma once
// What the settings file service needs from the operating system: reading,
// locking, replacing and rewriting the one settings file, and the running
// program's own path. Each job lives in a small source file per platform:
//   open, lock, check and read the file:
//     file_lock_posix.cpp, file_lock_windows.cpp
//   replace it by rename, or rewrite it in place:
//     file_replace_posix.cpp, file_replace_windows.cpp
//   the program's path, the working folder, full paths:
//     executable_path_posix.cpp, executable_path_windows.cpp
// The INI text, the typed values and the save order know nothing of these.
// Paths are the program's 8-bit text, UTF-8 on both platforms.
//
// Locking. A read of the whole file holds a shared lock, a LockedFile an
// exclusive one, which excludes every other process's reads and writes of
// the same file for as many writes as it makes (a whole settings save). The
// wait for a lock is bounded (kFileLockWait). A writer replaces the file
// only while it holds the lock, so no change can slip in between.
// POSIX: the lock is the settings file's own; there is no lock file beside
// it, which could not be made in a folder the user cannot write (where the
// file is rewritten in place), whose name could pass the file system's
// limit for long program names, and which would be a second file left
// beside the program. A lock on a file that a writer then replaces by
// rename is not shared with those who open the new file, so a request
// checks, once it has its lock, that the path still names the file it
// locked, and otherwise locks the new one; and a writer locks its new file
// before the rename, so that its hold goes on across the replace.
// Windows: nothing can be renamed over a file that is open, so the writers'
// lock lives in a lock file beside the settings file, made by the first
// write and kept (lockFileBeside); the settings file carries a lock of its
// own as well, for folders where no lock file can be made
// (file_lock_windows.cpp).
//
// Failures are thrown as std::system_error; what() names the step that
// failed and why: a folder in the file's place -> "open file: Is a directory".

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "settings/path_style.h"

namespace tallyvon {

// How long a request waits for the lock while another process holds it.
inline constexpr std::chrono::milliseconds kFileLockWait{3000};

// What a read of a whole file found at its path.
enum class FileReadOutcome {
  kRead,     // the file was read
  kMissing,  // nothing is at the path, or its folder is missing
  // Something is at the path but could not be read: a file that another
  // program kept open without sharing past the wait (Windows), that the
  // user may not read, a read error, a folder, a pipe or a device.
  kUnreadable,
};

struct FileRead {
  FileReadOutcome outcome = FileReadOutcome::kMissing;
  std::string bytes;  // the file's bytes when read; empty otherwise
};

// The whole file at `path`, read under a shared lock. Creates nothing.
// When the lock cannot be had within `wait`, or the file system knows no
// locks, the file is read without it.
FileRead readFileShared(const std::string& path, std::chrono::milliseconds wait);

// The file that a write of `path` changes: `path` itself, or for a symbolic
// link the file at its end, so that the link stays a link. Throws when a
// link leads nowhere.
std::string fileToWrite(const std::string& path);

// Thrown by LockedFile::replace when no new file can be made beside the
// file (a folder that the user may not write, a read-only file system); the
// file is untouched.
class NoFileBesideError : public std::system_error {
 public:
  using std::system_error::system_error;
};

// An exclusive hold on a file for one or more writes: opened for reading
// and writing (created empty when there is none), locked, checked to be the
// file that the path names, and read. The lock goes with the object; it
// stays across replace() and rewriteInPlace(), which leave the object ready
// for the next write.
class LockedFile {
 public:
  // Throws std::system_error when the file cannot be opened for reading and
  // writing (not writable, not readable, a folder, a missing folder, ...),
  // is no regular file, or stays locked by another process for `wait`.
  // Where the file system knows no locks, the write goes ahead unlocked.
  LockedFile(const std::string& path, std::chrono::milliseconds wait);
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // The file's bytes once the lock was granted, or as the last reread(),
  // replace() or rewriteInPlace() left them.
  const std::string& contents() const;
  // Whether this hold made the file because there was none, and no
  // replace() or rewriteInPlace() has succeeded since.
  bool createdNow() const;

  // Reads the file again: programs that take no lock may have changed it.
  // Where the path no longer names the held file (such a program renamed
  // or removed it; Windows: this hold's replace() closed it), the file
  // that it names now is opened and locked as the constructor does, within
  // a new wait, and throws as the constructor does.
  void reread();

  // Replaces the file by a new one with `contents`: written beside it under
  // a temporary name (temporary_file_name.h), flushed to the disk, given
  // the file's permissions (POSIX: its mode and owner; Windows: its
  // attributes and an access list of its own), and renamed over it. Other
  // processes see the old or the new file, never a mix, and on any failure
  // the old one stays as it was. Temporary files of this file that a killed
  // process left behind are removed first. Throws NoFileBesideError when no
  // new file can be made in the folder (Windows: nor a lock file).
  void replace(std::string_view contents);

  // Writes `contents` over the file itself and flushes it: for a writable
  // file in a folder that takes no new file. Room for a longer text is
  // reserved first, so that a full disk fails before the file is touched;
  // a write that fails later puts the old text back. Readers wait while it
  // is written, but a crash in the middle can leave a mix of old and new.
  void rewriteInPlace(std::string_view contents);

  // Removes the file that this hold made (createdNow()) when no write
  // succeeded, so that a refused first write leaves no file behind.
  void removeCreatedFile();

  // Whether the held file has more than one name (hard links, as Scoop's
  // "persist" makes them between its data folder and the program's
  // folder). replace() would give the path a new file and leave the other
  // names with the old one; such a file is written by rewriteInPlace().
  bool hasSeveralNames() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The running program's full path, or "" when it cannot be found out.
std::string executablePath();

// The current working folder, or "" when it cannot be found out.
std::string workingFolder();

// `path` made absolute against the working folder, as messages show it;
// `path` itself when that fails.
std::string fullPath(const std::string& path);

// Makes `folder` and every missing folder above it, in the order from the
// top down, each for its owner alone (mode 0700 on POSIX, as the XDG base
// directory rules ask of the folders they make; Windows: the access that
// the parent passes on); folders that exist stay as they are. A folder that
// cannot be made is left to whoever then writes there.
// So where only /home/ann is there, "/home/ann/x/y/tallyvon" makes x, x/y
// and x/y/tallyvon in it, each 0700.
void makePrivateFolders(const std::string& folder);

// The name of the lock file that requests keep beside the settings file
// named `settingsFileName`, where the platform needs one: none on POSIX,
// lockFileName (temporary_file_name.h) of the name in capitals on Windows.
std::optional<std::string> lockFileBeside(const std::string& settingsFileName);

// How this system's paths separate folders.
PathStyle nativePathStyle();

}  // namespace tallyvon
