#pragma once
// A fresh folder under the system's temporary folder for a window's
// settings file, removed with what it holds when the object goes.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace tallyvon {

class ScratchFolder {
 public:
  // "form" -> /tmp/tallyvon-form-<random number>
  explicit ScratchFolder(std::string_view label) {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("tallyvon-" + std::string(label) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directories(path_));
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The settings file the tests give a window: tallyvon.ini in the folder.
  std::filesystem::path settingsFile() const { return path_ / "tallyvon.ini"; }

 private:
  std::filesystem::path path_;
};

}  // namespace tallyvon
