// The running program's path (Linux), the working folder, full paths and
// the folders of the user's configuration.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "settings/file_system.h"
#include "settings/file_system_posix.h"

namespace tallyvon {

std::string executablePath() {
  // readlink does not say how long the target is, so the buffer grows until
  // the whole target fits.
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string workingFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

std::string fullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

void makePrivateFolders(const std::string& folder) {
  struct stat status {};
  if (folder.empty() || ::stat(folder.c_str(), &status) == 0 || errno != ENOENT) return;
  const std::string parent = posix::folderOf(folder);
  if (parent.size() < folder.size()) makePrivateFolders(parent);
  ::mkdir(folder.c_str(), 0700);
}

PathStyle nativePathStyle() { return PathStyle::kPosix; }

}  // namespace tallyvon
