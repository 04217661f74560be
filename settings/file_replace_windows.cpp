// Replacing the settings file by rename, or rewriting it in place (Windows).
//
// A new text is written beside the file under a temporary name of fixed
// length (temporary_file_name.h), given the file's attributes and, where
// the file has an access list of its own, that list; it is flushed to the
// disk, and then renamed over the file with write-through. Windows renames
// only over a file that nobody holds open, so the writer closes the file
// first, under its lock file's lock, and retries while a reader without
// that lock still has the file open (file_lock_windows.cpp). A process
// killed while writing leaves its temporary file; the next write of the
// same settings file removes it, under the lock file's lock, when no other
// process can be using it.

#include <windows.h>
// after windows.h
#include <aclapi.h>

#include <algorithm>
#include <random>
#include <thread>

#include "settings/file_system.h"
#include "settings/file_system_windows.h"
#include "settings/temporary_file_name.h"

namespace tallyvon {

namespace {

using windows::Clock;
using windows::Handle;

constexpr int kNameAttempts = 100;
constexpr std::chrono::microseconds kFirstRetryPause{100};
constexpr std::chrono::microseconds kLongestRetryPause{5000};
// The attributes that a replaced file keeps; read-only never occurs, since
// such a file cannot be opened for writing.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Errors that say that the folder takes no new file. The file itself may
// still be writable.
bool meansNoNewFileHere(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// Errors of a rename that say that some process still has the file open.
bool meansFileInUse(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

std::uint32_t uniqueNumber() {
  static thread_local std::mt19937 random(std::random_device{}() ^
                                          static_cast<std::uint32_t>(GetCurrentProcessId()));
  return static_cast<std::uint32_t>(random());
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

// Writes `contents` from the file's start. A byte-range lock of another
// program over the bytes is waited for until `deadline`.
void writeAll(HANDLE file, std::string_view contents, const char* step,
              Clock::time_point deadline = {}) {
  std::chrono::microseconds pause = kFirstRetryPause;
  for (ULONGLONG at = 0; !contents.empty();) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, contents.data(), chunk, &written, &position)) {
      const DWORD error = GetLastError();
      if (error != ERROR_LOCK_VIOLATION || Clock::now() >= deadline) {
        windows::throwError(error, step);
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, kLongestRetryPause);
      continue;
    }
    if (written == 0) windows::throwError(ERROR_WRITE_FAULT, step);
    contents.remove_prefix(written);
    at += written;
  }
}

void setEnd(HANDLE file, ULONGLONG size, const char* step) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end)) {
    windows::throwLastError(step);
  }
}

// Temporary files of `settingsName` in `folder` that a killed process left.
void removeLeftovers(const std::string& folder, const std::string& settingsName) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search =
      FindFirstFileExW(windows::apiPath(joined(folder, "*")).c_str(), FindExInfoBasic, &entry,
                       FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = windows::toUtf8(entry.cFileName);
    if (isTemporaryFileOf(name, settingsName)) {
      DeleteFileW(windows::apiPath(joined(folder, name)).c_str());
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// An access list that someone set on the file itself, not inherited from
// its folder, goes to the new file; an inherited one the new file inherits
// by itself. Only a list marked protected is copied: one that keeps the
// folder's list out on purpose.
void copyOwnAccessList(HANDLE from, HANDLE to) {
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return;  // nothing that can be read can be kept
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  const bool own = GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                   (control & SE_DACL_PROTECTED) && list != nullptr;
  const DWORD result =
      own ? SetSecurityInfo(to, SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, list, nullptr)
          : ERROR_SUCCESS;
  LocalFree(descriptor);
  if (result != ERROR_SUCCESS) windows::throwError(result, "set access list");
}

// A named file in the folder: removed again unless kept.
class NamedTemporary {
 public:
  NamedTemporary() = default;
  NamedTemporary(const NamedTemporary&) = delete;
  NamedTemporary& operator=(const NamedTemporary&) = delete;
  ~NamedTemporary() {
    file_.reset();
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  // Makes the file; throws NoFileBesideError when the folder takes none.
  void create(const std::string& folder, const std::string& settingsName) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::wstring candidate =
          windows::apiPath(joined(folder, temporaryFileName(settingsName, uniqueNumber())));
      file_.reset(CreateFileW(candidate.c_str(), GENERIC_WRITE | READ_CONTROL | WRITE_DAC, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file_) {
        path_ = candidate;
        return;
      }
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS) continue;
      if (meansNoNewFileHere(error)) {
        throw NoFileBesideError(static_cast<int>(error), std::system_category(),
                                "create temporary file");
      }
      windows::throwError(error, "create temporary file");
    }
    windows::throwError(ERROR_FILE_EXISTS, "create temporary file");
  }
  HANDLE file() const { return file_.get(); }
  const std::wstring& path() const { return path_; }
  void close(const char* step) {
    if (!CloseHandle(file_.release())) windows::throwLastError(step);
  }
  void keep() { path_.clear(); }

 private:
  Handle file_;
  std::wstring path_;
};

}  // namespace

void LockedFile::replace(std::string_view contents) {
  // Without a lock file the request's lock is the settings file's own,
  // which cannot be held across a rename: another writer could read the old
  // text between the close and the rename, and one of the two writes would
  // be lost. The file is rewritten in place instead.
  if (!state_->lockFile) {
    throw NoFileBesideError(ERROR_ACCESS_DENIED, std::system_category(), "make lock file");
  }
  const std::string folder = windows::folderOf(state_->path);
  const std::string settingsName = windows::fileNameOf(state_->path);
  removeLeftovers(folder, settingsName);
  NamedTemporary named;
  named.create(folder, settingsName);
  writeAll(named.file(), contents, "write temporary file");
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = (state_->attributes & kKeptAttributes) | FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(named.file(), FileBasicInfo, &basic, sizeof basic)) {
    windows::throwLastError("set attributes");
  }
  copyOwnAccessList(state_->file.get(), named.file());
  if (!FlushFileBuffers(named.file())) windows::throwLastError("flush temporary file");
  named.close("close temporary file");

  // The rename needs the file closed by everyone, this request included;
  // the lock file's lock still keeps other writers out.
  windows::unlock(state_->file.get());
  state_->file.reset();
  const std::wstring target = windows::apiPath(state_->path);
  const Clock::time_point deadline = Clock::now() + state_->wait;
  for (std::chrono::microseconds pause = kFirstRetryPause;;) {
    if (MoveFileExW(named.path().c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      named.keep();
      state_->createdNow = false;
      state_->contents = contents;
      return;
    }
    const DWORD error = GetLastError();
    if (!meansFileInUse(error) || Clock::now() >= deadline)
      windows::throwError(error, "replace file");
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestRetryPause);
  }
}

void LockedFile::rewriteInPlace(std::string_view contents) {
  const HANDLE file = state_->file.get();
  const std::string& old = state_->contents;
  const ULONGLONG oldSize = old.size();
  const ULONGLONG newSize = contents.size();
  if (newSize > oldSize) {
    // Room first, so that a full disk fails before the file is touched.
    // Some file systems (and Wine) cannot reserve room; the write then
    // finds out.
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(newSize);
    if (!SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof room) &&
        GetLastError() == ERROR_DISK_FULL) {
      windows::throwLastError("reserve room");
    }
  }
  const Clock::time_point deadline = Clock::now() + state_->wait;
  try {
    writeAll(file, contents, "write file", deadline);
    if (newSize < oldSize) setEnd(file, newSize, "shorten file");
  } catch (const std::system_error&) {
    // Put the old text back; it fits where it stood before.
    try {
      writeAll(file, old, "restore file", Clock::now() + state_->wait);
      setEnd(file, oldSize, "restore file");
    } catch (const std::system_error&) {
      // nothing more can be done; the first error is the one reported
    }
    throw;
  }
  if (!FlushFileBuffers(file)) windows::throwLastError("flush file");
  state_->createdNow = false;
  state_->contents = contents;
}

}  // namespace tallyvon
