// Opening, locking, checking and reading the settings file (Windows).
//
// Windows cannot rename a file over one that any process holds open, even
// with FILE_SHARE_DELETE (without the POSIX rename of recent NTFS, which
// Wine and older systems lack). So a writer cannot keep the settings file
// open, and with it a lock, across the replace, as on POSIX. The writers'
// lock lives in a lock file beside it instead, which is never replaced:
// ".tallyvon-<hash>.lock" (temporary_file_name.h), hidden, empty, made by
// the first write and kept. A writer holds that lock exclusively for all
// its writes (a whole settings save), closing and reopening the settings
// file around each replace under it; a reader shares it where it exists; a
// reader never makes it, since a read creates nothing. The settings file
// itself carries a byte-range lock as well (shared to read, exclusive to
// write), which orders requests that have no lock file: in a folder where
// none can be made the file can only be rewritten in place, and a writer
// without a lock file always rewrites it in place, keeping the file and its
// lock for all its writes (file_replace_windows.cpp). A writer that found no
// lock file checks again once it holds the file, and starts afresh if one
// has appeared meanwhile, so that it cannot write between a replacing
// writer's read and its rename. The rename itself can only
// happen while nobody has the settings file open, so a reader that holds
// it sees the old file whole; the writer retries the rename until such
// readers are done.
//
// Programs that open a file with a sharing mode that admits no other
// opening (virus scanners, backup programs, some editors; often for a
// moment) make every opening of it fail with a sharing violation meanwhile.
// Requests wait for such a hold as for a lock, within the same wait
// (openWaiting), and so for a byte-range lock of another program over the
// text (readAllWaiting).
//
// Locks cover one byte at 1 GiB, past any settings file: Windows locks are
// mandatory, and a lock over the text would fail other processes' reads
// instead of making them wait.

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "settings/file_system.h"
#include "settings/file_system_windows.h"
#include "settings/temporary_file_name.h"

namespace tallyvon {

namespace windows {

namespace {

constexpr DWORD kLockOffsetHigh = 0;
constexpr DWORD kLockOffsetLow = DWORD{1} << 30;
// The pause between two tries grows from the first to the longest: a lock
// held for one request is usually free again within a millisecond.
constexpr std::chrono::microseconds kFirstLockPause{100};
constexpr std::chrono::microseconds kLongestLockPause{5000};
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The whole file from its start; false on a read error.
bool readAll(HANDLE file, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (ULONGLONG at = 0;;) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, &position)) {
      if (GetLastError() == ERROR_HANDLE_EOF) return true;
      return false;
    }
    if (got == 0) return true;
    bytes.append(buffer, got);
    at += got;
  }
}

// Runs `attempt` until it succeeds, fails for another reason than a hold
// of another process, or `deadline` passes, pausing as lockUntil does.
// The last error stays as the last attempt left it.
template <class Attempt>
bool retryWhileHeldElsewhere(Clock::time_point deadline, Attempt attempt) {
  for (std::chrono::microseconds pause = kFirstLockPause;;) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    if (!meansHeldElsewhere(error) || Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestLockPause);
  }
}

}  // namespace

Handle openWaiting(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags,
                   Clock::time_point deadline) {
  Handle file;
  retryWhileHeldElsewhere(deadline, [&] {
    file.reset(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr));
    return static_cast<bool>(file);
  });
  return file;
}

bool readAllWaiting(HANDLE file, std::string& bytes, Clock::time_point deadline) {
  return retryWhileHeldElsewhere(deadline, [&] { return readAll(file, bytes); });
}

std::wstring apiPath(const std::string& path) {
  const std::wstring wide = toWide(path);
  if (wide.starts_with(kLongPathPrefix)) return wide;
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return wide;
  full.resize(length);
  if (full.size() < MAX_PATH - 12) return full;  // room for a file name of 8.3 in the folder
  if (full.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
  return std::wstring(kLongPathPrefix) + full;
}

std::string folderOf(const std::string& path) {
  const auto end = std::find_if(path.rbegin(), path.rend(), isSeparator);
  if (end == path.rend()) return ".";
  const std::string folder(path.begin(), end.base() - 1);
  // "C:\name": the folder is the drive's root, "C:\", not "C:".
  if (folder.empty() || folder.back() == ':') return folder + "\\";
  return folder;
}

std::string fileNameOf(const std::string& path) {
  const auto end = std::find_if(path.rbegin(), path.rend(), isSeparator);
  return std::string(end.base(), path.end());
}

LockResult lockUntil(HANDLE file, bool exclusive, Clock::time_point deadline) {
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  for (std::chrono::microseconds pause = kFirstLockPause;;) {
    OVERLAPPED at{};
    at.Offset = kLockOffsetLow;
    at.OffsetHigh = kLockOffsetHigh;
    if (LockFileEx(file, flags, 0, 1, 0, &at)) return LockResult::kLocked;
    if (GetLastError() != ERROR_LOCK_VIOLATION) return LockResult::kNoLocks;
    if (Clock::now() >= deadline) return LockResult::kBusy;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestLockPause);
  }
}

// Locks go with the handle anyway; unlocking first frees them at once.
void unlock(HANDLE file) {
  OVERLAPPED at{};
  at.Offset = kLockOffsetLow;
  at.OffsetHigh = kLockOffsetHigh;
  UnlockFileEx(file, 0, 1, 0, &at);
}

bool identify(HANDLE file, FileIdentity& identity, DWORD& attributes) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return false;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  attributes = info.dwFileAttributes;
  return true;
}

}  // namespace windows

namespace {

using windows::Clock;
using windows::Handle;
using windows::kShareAll;
using windows::LockResult;

// The lock file's name for the settings file named `settingsFileName`,
// made from the name in capitals, since Windows names match in any letter
// case.
std::string lockFileNameFor(const std::string& settingsFileName) {
  std::wstring name = windows::toWide(settingsFileName);
  if (!name.empty()) {
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(),
                  static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                  nullptr, nullptr, 0);
  }
  return lockFileName(windows::toUtf8(name));
}

std::wstring lockFilePath(const std::string& path) {
  std::string folder = windows::folderOf(path);
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return windows::apiPath(folder + lockFileNameFor(windows::fileNameOf(path)));
}

// Windows refuses to open a folder as a file with "access denied"; say
// what it is.
[[noreturn]] void throwOpenError(const std::wstring& path) {
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw std::system_error(std::make_error_code(std::errc::is_a_directory), "open file");
  }
  windows::throwError(error, "open file");
}

// Errors of an opening that say that nothing is at the path. Windows
// refuses to open a folder with "access denied", like a file that the
// user may not read.
bool meansNothingThere(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

[[noreturn]] void throwHeldElsewhere() {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                          "lock file: held by another process");
}

// A file that can be read and written: no folder, pipe or device.
bool isRegularFile(HANDLE file, DWORD attributes) {
  return GetFileType(file) == FILE_TYPE_DISK && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::optional<std::string> lockFileBeside(const std::string& settingsFileName) {
  return lockFileNameFor(settingsFileName);
}

FileRead readFileShared(const std::string& path, std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  // Past the wait, or without locks, the file is read as it is: no writer
  // can replace it while it is open here.
  const Handle lockFile = windows::openWaiting(lockFilePath(path), GENERIC_READ, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, deadline);
  if (lockFile) windows::lockUntil(lockFile.get(), false, deadline);
  const Handle file = windows::openWaiting(windows::apiPath(path), GENERIC_READ, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, deadline);
  if (!file) {
    return {meansNothingThere(GetLastError()) ? FileReadOutcome::kMissing
                                              : FileReadOutcome::kUnreadable,
            {}};
  }
  windows::FileIdentity identity;
  DWORD attributes = 0;
  if (!windows::identify(file.get(), identity, attributes) ||
      !isRegularFile(file.get(), attributes)) {
    return {FileReadOutcome::kUnreadable, {}};
  }
  windows::lockUntil(file.get(), false, deadline);
  FileRead read{FileReadOutcome::kRead, {}};
  if (!windows::readAllWaiting(file.get(), read.bytes, deadline)) {
    return {FileReadOutcome::kUnreadable, {}};
  }
  return read;
}

std::string fileToWrite(const std::string& path) {
  const std::wstring wide = windows::apiPath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return path;
  }
  // A symbolic link (or another kind of reparse point): the file at its end.
  Handle target(CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!target) windows::throwLastError("follow symbolic link");
  const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD size = GetFinalPathNameByHandleW(target.get(), nullptr, 0, flags);
  std::wstring final(size, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(target.get(), final.data(), size, flags);
  if (size == 0 || length == 0 || length >= size) windows::throwLastError("follow symbolic link");
  final.resize(length);
  return windows::toUtf8(final);
}

namespace {

// The settings file opened for reading and writing, made when there is
// none, and locked.
struct HeldFile {
  Handle file;
  windows::FileIdentity identity;
  DWORD attributes = 0;
  bool created = false;
  LockResult lock = LockResult::kNoLocks;
};

// Opens and locks the settings file; nullopt when another process made it
// between two steps here, so that the caller starts afresh. Throws as the
// LockedFile constructor.
std::optional<HeldFile> holdFile(const std::wstring& filePath, Clock::time_point deadline) {
  HeldFile held;
  held.file = windows::openWaiting(filePath, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, deadline);
  if (!held.file && GetLastError() == ERROR_FILE_NOT_FOUND) {
    held.file.reset(CreateFileW(filePath.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held.file && GetLastError() == ERROR_FILE_EXISTS) return std::nullopt;
    held.created = static_cast<bool>(held.file);
  }
  if (!held.file) throwOpenError(filePath);
  if (!windows::identify(held.file.get(), held.identity, held.attributes)) {
    windows::throwLastError("examine file");
  }
  if (!isRegularFile(held.file.get(), held.attributes)) {
    throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                            "not a regular file");
  }
  held.lock = windows::lockUntil(held.file.get(), true, deadline);
  if (held.lock == LockResult::kBusy) throwHeldElsewhere();
  return held;
}

// A file that cannot be written is refused before anything is made beside
// it.
void refuseUnwritableFile(const std::wstring& filePath, Clock::time_point deadline) {
  const Handle probe = windows::openWaiting(filePath, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, deadline);
  if (!probe && GetLastError() != ERROR_FILE_NOT_FOUND) throwOpenError(filePath);
}

// The writers' lock, held on the lock file.
struct WritersLock {
  Handle lockFile;          // locked; empty without a lock file or without locks
  bool noLockFile = false;  // there was none, and none could be made
};

// Opens the lock file, made where it is missing, and locks it exclusively.
// Throws when another process holds it past the deadline.
WritersLock takeWritersLock(const std::wstring& lockPath, Clock::time_point deadline) {
  WritersLock taken;
  // One that cannot be written can still be locked.
  taken.lockFile = windows::openWaiting(lockPath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN, deadline);
  if (!taken.lockFile && !windows::meansHeldElsewhere(GetLastError())) {
    taken.lockFile = windows::openWaiting(lockPath, GENERIC_READ, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, deadline);
  }
  // A lock file that another program keeps open past the wait is as good
  // as locked: going on without it could write between another writer's
  // read and its rename.
  if (!taken.lockFile && windows::meansHeldElsewhere(GetLastError())) throwHeldElsewhere();
  taken.noLockFile = !taken.lockFile && GetLastError() == ERROR_FILE_NOT_FOUND;
  if (taken.lockFile) {
    const LockResult lock = windows::lockUntil(taken.lockFile.get(), true, deadline);
    if (lock == LockResult::kBusy) throwHeldElsewhere();
    if (lock == LockResult::kNoLocks) taken.lockFile.reset();
  }
  return taken;
}

// A writer that found no lock file and has since taken the settings file:
// whether a writer that replaces has made the lock file meanwhile. If so,
// the settings file's lock is given up again, to wait for that writer.
bool lockFileAppeared(const std::wstring& lockPath, HeldFile& held) {
  if (GetFileAttributesW(lockPath.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  if (held.lock == LockResult::kLocked) windows::unlock(held.file.get());
  return true;
}

}  // namespace

LockedFile::LockedFile(const std::string& path, std::chrono::milliseconds wait)
    : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->wait = wait;
  const std::wstring filePath = windows::apiPath(path);
  const std::wstring lockPath = lockFilePath(path);
  const Clock::time_point deadline = Clock::now() + wait;
  refuseUnwritableFile(filePath, deadline);
  bool created = false;
  for (;;) {
    WritersLock writersLock = takeWritersLock(lockPath, deadline);
    std::optional<HeldFile> held = holdFile(filePath, deadline);
    if (!held) continue;  // made just now elsewhere
    created = created || held->created;
    if (writersLock.noLockFile && lockFileAppeared(lockPath, *held)) continue;
    if (!windows::readAllWaiting(held->file.get(), state_->contents, deadline)) {
      windows::throwLastError("read file");
    }
    state_->lockFile = std::move(writersLock.lockFile);
    state_->file = std::move(held->file);
    state_->identity = held->identity;
    state_->attributes = held->attributes;
    state_->createdNow = created;
    return;
  }
}

void LockedFile::reread() {
  const Clock::time_point deadline = Clock::now() + state_->wait;
  if (!state_->file) {
    // Closed by this hold's replace(), which only closes it under the lock
    // file's lock; that lock kept every other request out meanwhile.
    const std::wstring filePath = windows::apiPath(state_->path);
    std::optional<HeldFile> held;
    while (!(held = holdFile(filePath, deadline))) {
    }
    state_->file = std::move(held->file);
    state_->identity = held->identity;
    state_->attributes = held->attributes;
    state_->createdNow = held->created;
  }
  if (!windows::readAllWaiting(state_->file.get(), state_->contents, deadline)) {
    windows::throwLastError("read file");
  }
}

LockedFile::~LockedFile() {
  if (!state_) return;
  if (state_->file) windows::unlock(state_->file.get());
  if (state_->lockFile) windows::unlock(state_->lockFile.get());
}

const std::string& LockedFile::contents() const { return state_->contents; }

bool LockedFile::createdNow() const { return state_->createdNow; }

bool LockedFile::hasSeveralNames() const {
  BY_HANDLE_FILE_INFORMATION info{};
  return state_->file && GetFileInformationByHandle(state_->file.get(), &info) &&
         info.nNumberOfLinks > 1;
}

void LockedFile::removeCreatedFile() {
  if (!state_->createdNow) return;
  state_->createdNow = false;
  // Only the file made here, found by its identity: the path may name
  // another file by now if a replace went halfway.
  Handle file(CreateFileW(windows::apiPath(state_->path).c_str(), DELETE, kShareAll, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  windows::FileIdentity identity;
  DWORD attributes = 0;
  if (!file || !windows::identify(file.get(), identity, attributes) ||
      !(identity == state_->identity)) {
    return;
  }
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace tallyvon
