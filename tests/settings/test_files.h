#pragma once
// Scratch folders and whole-file helpers for the settings tests.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tallyvon::testing {

// A fresh folder under the system's temporary folder, removed with all its
// contents (whatever permissions the test left on them) when the object
// goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
bool exists(const std::string& path);
mode_t permissionsOf(const std::string& path);
// The inode number of the file at `path` (through links); 0 when there is none.
ino_t inodeOf(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder);

}  // namespace tallyvon::testing
