#include "settings/profile_file.h"

#include <stdexcept>
#include <system_error>

#include "settings/file_system.h"
#include "settings/ini_file_exception.h"
#include "settings/profile_text.h"

namespace tallyvon {

namespace {

// The message shows the path in full: a relative path made absolute.
[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw EIniFileException(fullPath(path), reason);
}

// Read, edit and write back, all under the file's exclusive lock, so that
// no other process's write can come in between and be undone.
void writeLocked(const std::string& target, std::string_view section, std::string_view key,
                 std::string_view value) {
  LockedFile file(target, kFileLockWait);
  const std::string newText = withProfileValue(file.contents(), section, key, value);
  if (newText == file.contents()) return;
  try {
    try {
      file.replace(newText);
    } catch (const NoFileBesideError&) {
      // A folder that takes no new file, with a writable file in it: the
      // file is written where it stands, as the file itself allows.
      file.rewriteInPlace(newText);
    }
  } catch (...) {
    file.removeCreatedFile();
    throw;
  }
}

}  // namespace

std::optional<std::string> readProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key) {
  const std::optional<std::string> text = readFileShared(path, kFileLockWait);
  if (!text) return std::nullopt;
  return findProfileValue(*text, section, key);
}

void writeProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value) {
  if (!isValidProfileSectionName(section)) throw std::invalid_argument("bad section name");
  if (!isValidProfileKeyName(key)) throw std::invalid_argument("bad key name");
  try {
    writeLocked(fileToWrite(path), section, key, value);
  } catch (const std::system_error& error) {
    refuse(path, error.what());
  }
}

}  // namespace tallyvon
