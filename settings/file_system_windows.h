#pragma once
// What the Windows files behind file_system.h share: the state of a held
// file, paths in the system's UTF-16, handles and byte-range locks.
// Included by those files only.

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#include "common/utf16_windows.h"
#include "settings/file_system.h"

namespace tallyvon {

namespace windows {

using Clock = std::chrono::steady_clock;

// A handle that closes itself.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(other.release()) {}
  Handle& operator=(Handle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

// Every opening of the settings file and of its lock file shares all
// access, so that no request shuts out another by its sharing mode; the
// byte-range locks decide who waits.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] inline void throwError(DWORD error, const char* step) {
  throw std::system_error(static_cast<int>(error), std::system_category(), step);
}

[[noreturn]] inline void throwLastError(const char* step) { throwError(GetLastError(), step); }

// The program's 8-bit text (UTF-8) and the system's UTF-16: toWide(),
// toUtf8() of common/utf16_windows.h.

// `path` made absolute, in UTF-16, ready for the file functions: "/" made
// "\", and the "\\?\" prefix put in front of a path too long for the plain
// form, so that any length works.
std::wstring apiPath(const std::string& path);

// The folder part of a path ("." for a bare name) and the file name.
std::string folderOf(const std::string& path);
std::string fileNameOf(const std::string& path);

// Errors that say that another process has the file open in a way that
// shuts this request out for now: a sharing mode that admits no other
// opening (virus scanners, backup programs and some editors open files so,
// often for a moment), or a byte-range lock over the bytes asked for. Such
// a hold is waited for like a held lock.
inline bool meansHeldElsewhere(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// CreateFileW with kShareAll and no security attributes, tried again while
// another process holds the file open (meansHeldElsewhere) until
// `deadline`. On failure the handle is invalid and GetLastError() tells
// why: ERROR_SHARING_VIOLATION when the hold outlasted the wait.
Handle openWaiting(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags,
                   Clock::time_point deadline);

// The whole file from its start, read again while another process holds a
// byte-range lock over it, until `deadline`; false on a read error, with
// GetLastError() telling why.
bool readAllWaiting(HANDLE file, std::string& bytes, Clock::time_point deadline);

enum class LockResult { kLocked, kBusy, kNoLocks };

// Polls for a byte-range lock on the open file until `deadline`; kNoLocks
// where the file system refuses locks altogether.
LockResult lockUntil(HANDLE file, bool exclusive, Clock::time_point deadline);
void unlock(HANDLE file);

// Which file an open handle is: the volume and the file's number on it.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
bool identify(HANDLE file, FileIdentity& identity, DWORD& attributes);

}  // namespace windows

struct LockedFile::State {
  std::string path;  // the file, links already followed
  std::chrono::milliseconds wait{};
  windows::Handle lockFile;        // held by its lock, where there is a lock file
  windows::Handle file;            // open for reading and writing, locked; closed for a replace
  windows::FileIdentity identity;  // of that file
  DWORD attributes = 0;            // of that file
  bool createdNow = false;
  std::string contents;
};

}  // namespace tallyvon
