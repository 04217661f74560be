#include "tests/settings/test_files.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "settings/file_system.h"

namespace tallyvon::testing {

namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
// Windows takes paths from about this length only with the "\\?\" prefix.
constexpr std::size_t kLongPath = 240;

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() /
        ("tallyvon-settings-" + std::to_string(random()) + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) path_ = utf8Of(candidate);
  }
  if (path_.empty()) ADD_FAILURE() << "cannot make a scratch folder";
}

ScratchFolder::~ScratchFolder() {
  // Folders must be writable and files not read-only to be removed.
  std::error_code error;
  const std::filesystem::path root = nativePath(path_);
  std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_symlink(error)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  std::filesystem::remove_all(root, error);
}

std::string ScratchFolder::file(const std::string& name) const { return path_ + kSeparator + name; }

std::filesystem::path nativePath(const std::string& path) {
  std::u8string text(path.begin(), path.end());
  if (kSeparator == '\\' && text.size() >= kLongPath && text.size() > 2 && text[1] == u8':') {
    text = u8"\\\\?\\" + text;
  }
  return std::filesystem::path(text);
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(nativePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(nativePath(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(nativePath(path), error).type() !=
         std::filesystem::file_type::not_found;
}

std::uintmax_t linkCount(const std::string& path) {
#ifdef _WIN32
  // MinGW's std::filesystem::hard_link_count always says 1.
  const HANDLE file = CreateFileW(nativePath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return known ? info.nNumberOfLinks : 0;
#else
  return std::filesystem::hard_link_count(nativePath(path));
#endif
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(nativePath(folder))) {
    names.push_back(utf8Of(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> afterWrites(const std::vector<std::string>& settingsFiles,
                                     const std::vector<std::string>& others) {
  std::vector<std::string> names = others;
  for (const std::string& name : settingsFiles) {
    names.push_back(name);
    if (const std::optional<std::string> lock = lockFileBeside(name)) names.push_back(*lock);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tallyvon::testing
