#include "settings/profile_file.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "settings/file_system.h"
#include "settings/ini_file_exception.h"
#include "settings/profile_file_encoding.h"
#include "settings/profile_text.h"

namespace tallyvon {

namespace {

// The message shows the path in full: a relative path made absolute.
[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw EIniFileException(fullPath(path), reason);
}

}  // namespace

ProfileReader::ProfileReader(const std::string& path) {
  FileRead file = readFileShared(path, kFileLockWait);
  outcome_ = file.outcome;
  text_ = profileTextOfFile(file.bytes);
}

std::optional<std::string> ProfileReader::read(std::string_view section,
                                               std::string_view key) const {
  if (outcome_ != FileReadOutcome::kRead) return std::nullopt;
  return findProfileValue(text_, section, key);
}

ProfileWriter::ProfileWriter(const std::string& path) : path_(path) {
  try {
    file_ = std::make_unique<LockedFile>(fileToWrite(path), kFileLockWait);
  } catch (const std::system_error& error) {
    refuse(path_, error.what());
  }
}

ProfileWriter::~ProfileWriter() {
  // A file made for writes that all failed, or that never came.
  if (file_ && file_->createdNow()) file_->removeCreatedFile();
}

void ProfileWriter::write(std::string_view section, std::string_view key, std::string_view value) {
  if (!isValidProfileSectionName(section)) throw std::invalid_argument("bad section name");
  if (!isValidProfileKeyName(key)) throw std::invalid_argument("bad key name");
  if (refused_) refuse(path_, "an earlier write was refused");
  try {
    // The file as it is now, whatever other programs that take no lock
    // did to it since the last write.
    file_->reread();
    const std::string oldText = profileTextOfFile(file_->contents());
    const std::string newText = withProfileValue(oldText, section, key, value);
    if (newText == oldText) return;
    const std::string newBytes = profileFileWithText(file_->contents(), newText);
    // A file with several names stays one file under all of them.
    if (file_->hasSeveralNames()) {
      file_->rewriteInPlace(newBytes);
      return;
    }
    try {
      file_->replace(newBytes);
    } catch (const NoFileBesideError&) {
      // A folder that takes no new file, with a writable file in it: the
      // file is written where it stands, as the file itself allows.
      file_->rewriteInPlace(newBytes);
    }
  } catch (const std::system_error& error) {
    refused_ = true;
    refuse(path_, error.what());
  }
}

std::optional<std::string> ProfileWriter::read(std::string_view section,
                                               std::string_view key) const {
  return findProfileValue(profileTextOfFile(file_->contents()), section, key);
}

std::optional<std::string> readProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key) {
  return ProfileReader(path).read(section, key);
}

void writeProfileValue(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value) {
  if (!isValidProfileSectionName(section)) throw std::invalid_argument("bad section name");
  if (!isValidProfileKeyName(key)) throw std::invalid_argument("bad key name");
  ProfileWriter(path).write(section, key, value);
}

}  // namespace tallyvon
