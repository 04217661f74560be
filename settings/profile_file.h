#pragma once
// A private-profile file service: values read and written one request at a
// time, each request reading the file afresh and each write replacing it
// whole. Requests are grouped under one lock of the file (file_system.h):
// a ProfileReader holds the shared lock for its reads, a ProfileWriter the
// exclusive lock for its writes, so that a group is atomic with respect to
// every other process that uses the file through this service. The file's
// text follows the rules of profile_text.h; values are any bytes, of any
// length, in any encoding. A file saved in UTF-16 is read as its 8-bit
// text and changed in UTF-16 (profile_file_encoding.h).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/file_system.h"

namespace tallyvon {

// The file at `path` read once, under its shared lock, for any number of
// reads: they all see the file as one moment left it, never half of
// another process's group of writes. The wait for the lock is bounded
// (kFileLockWait); past it the file is read as it stands. A missing file,
// a folder, a file that cannot be read: the reads find nothing. Creates
// and changes nothing, and throws nothing; outcome() tells what was found.
class ProfileReader {
 public:
  explicit ProfileReader(const std::string& path);

  // The value of `key` in `section`; nullopt when the file, the section or
  // the key is missing.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;

  // Whether the file was read, missing, or there but unreadable
  // (file_system.h).
  FileReadOutcome outcome() const { return outcome_; }

 private:
  FileReadOutcome outcome_;
  std::string text_;
};

// The file at `path` held under its exclusive lock from the making of the
// object to its end, for a group of writes that no other process's
// request comes between: of two processes that write all their keys at the
// same moment, the one that writes last leaves all its values, never a
// mix. Each write still reads the file, sets its key and replaces the file
// whole, so a process killed between two writes leaves the earlier ones
// done and the file whole.
class ProfileWriter {
 public:
  // Opens and locks the file, making it empty when there is none; such a
  // file goes again unless a write succeeds.
  // Throws EIniFileException, with the file's full path, when the file
  // cannot be opened for writing (not writable, not readable, a folder, a
  // missing folder, a folder that takes no new file while there is none,
  // ...) or another process keeps it locked for kFileLockWait.
  explicit ProfileWriter(const std::string& path);
  ~ProfileWriter();
  ProfileWriter(const ProfileWriter&) = delete;
  ProfileWriter& operator=(const ProfileWriter&) = delete;

  // Sets `key` in `section` to `value`, creating the section or the key as
  // needed and keeping every other line as it was (profile_text.h). The
  // file is replaced atomically; where its folder takes no new file but
  // the file itself is writable, it is rewritten in place, and so is a file
  // with several names (hard links), which keeps them all. A symbolic link
  // is written through, not replaced.
  // Throws EIniFileException, with the file's full path, and leaves the
  // file as it was when the write is refused: the disk is full, the folder
  // refuses the new file, ... The writer is then spent: later writes are
  // refused too.
  // Throws std::invalid_argument for a section or key name that could not
  // be found again (isValidProfileSectionName, isValidProfileKeyName).
  void write(std::string_view section, std::string_view key, std::string_view value);

  // The value of `key` in `section` as the held file has it now; nullopt
  // when the section or the key is missing.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;

 private:
  std::string path_;  // as given, for the message
  std::unique_ptr<LockedFile> file_;
  bool refused_ = false;
};

// One read or one write as a group of its own.
std::optional<std::string> readProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key);
void writeProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value);

}  // namespace tallyvon
