#pragma once
// Scratch folders and whole-file helpers for the settings tests. Paths are
// the program's 8-bit text, UTF-8, as the settings library takes them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tallyvon::testing {

// A fresh folder under the system's temporary folder, removed with all its
// contents (whatever permissions or attributes the test left on them) when
// the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // path(), the system's folder separator, name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// `path` as the file system library takes it, in any length.
std::filesystem::path nativePath(const std::string& path);

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
// Whether anything, even a link that leads nowhere, is at `path`.
bool exists(const std::string& path);
// How many names (hard links) the file at `path` has.
std::uintmax_t linkCount(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder);
// What a folder holds once settings files named `settingsFiles` were
// written there, beside the files `others`: all these names and the lock
// files that the platform keeps beside settings files (file_system.h),
// sorted.
std::vector<std::string> afterWrites(const std::vector<std::string>& settingsFiles,
                                     const std::vector<std::string>& others = {});

}  // namespace tallyvon::testing
