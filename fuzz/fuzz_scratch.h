#pragma once
// What the file fuzzers share: a failed check that ends the run with the
// fuzzer's name, a scratch folder of the process, and whole-file writes.
// POSIX only, as the fuzzers are.

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

// The fuzzer's name, for the message of a failed check; each fuzzer
// defines it.
extern const char* const kFuzzerName;

inline void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "%s: %s\n", kFuzzerName, what);
    std::abort();
  }
}

// A scratch folder of this process, in $TMPDIR (or /tmp), and the path of
// the file `fileName` in it; the folder goes when the process exits.
class ScratchFolder {
 public:
  ScratchFolder(std::string_view prefix, std::string_view fileName) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    check(::mkdtemp(pattern.data()) != nullptr, "cannot create a scratch folder");
    folder_ = pattern;
    path_ = folder_ + "/" + std::string(fileName);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
};

inline std::size_t folderEntryCount(const std::string& folder) {
  DIR* entries = ::opendir(folder.c_str());
  check(entries != nullptr, "cannot list the scratch folder");
  std::size_t count = 0;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") ++count;
  }
  ::closedir(entries);
  return count;
}

inline void writeWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  check(fd >= 0, "cannot write the scratch file");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    check(n > 0, "cannot write the scratch file");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace fuzz
