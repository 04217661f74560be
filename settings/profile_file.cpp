#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "settings/atomic_file.h"
#include "settings/ini_file_exception.h"
#include "settings/profile_text.h"

namespace tallyvon {

namespace {

// The path as the error message shows it: relative paths made full.
std::string fullPathOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw EIniFileException(fullPathOf(path), reason);
}

std::string errnoText(int error) { return std::generic_category().message(error); }

// The file that a write must replace: the target of a symbolic link, so
// that the link stays a link.
std::string fileToReplace(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
  if (!target) refuse(path, "symbolic link: " + errnoText(errno));
  return target.get();
}

}  // namespace

std::optional<std::string> readProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key) {
  const std::optional<std::string> text = readFileBytes(path);
  if (!text) return std::nullopt;
  return findProfileValue(*text, section, key);
}

void writeProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value) {
  if (!isValidProfileSectionName(section)) throw std::invalid_argument("bad section name");
  if (!isValidProfileKeyName(key)) throw std::invalid_argument("bad key name");

  const std::string target = fileToReplace(path);
  struct stat previous {};
  const bool exists = ::stat(target.c_str(), &previous) == 0;
  if (!exists && errno != ENOENT) refuse(path, errnoText(errno));

  std::string oldText;
  if (exists) {
    if (!S_ISREG(previous.st_mode)) refuse(path, "not a regular file");
    // The rename below would replace a read-only file as readily as any
    // other; the file's own permission decides, as for an in-place write.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      refuse(path, errnoText(errno));
    }
    // What cannot be read cannot be kept: refuse rather than lose it.
    std::optional<std::string> bytes = readFileBytes(target);
    if (!bytes) refuse(path, "cannot read the present file");
    oldText = std::move(*bytes);
  }

  const std::string newText = withProfileValue(oldText, section, key, value);
  if (exists && newText == oldText) return;
  try {
    replaceFileAtomically(target, newText, exists ? &previous : nullptr);
  } catch (const std::system_error& error) {
    refuse(path, error.what());
  }
}

}  // namespace tallyvon
