// Windows: the standard streams are the C runtime's descriptors 0, 1 and 2,
// switched to binary mode, and read and written with ReadFile and WriteFile
// on their handles, so that bytes pass as they are: no CR is added before
// an LF on output, and a CRLF of the input reaches the line reader, which
// accepts it. System errors become errno values, so that messages read as
// on POSIX ("No space left on device"). There is no SIGPIPE: a reader that
// has gone away makes the write fail with EPIPE.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cli/io.h"
#include "common/utf16_windows.h"

namespace tallyvon::io {

namespace {

// ReadFile and WriteFile count in DWORD.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;
// Ctrl+Z at the start of a line ends the input at a console.
constexpr char kConsoleEnd = '\x1A';

int errnoOf(DWORD error) {
  switch (error) {
    // A pipe whose reader has gone: Windows says "being closed" (or
    // "broken"), Wine "not connected".
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED: return EBADF;
    default: return EIO;
  }
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

Transfer writeAll(int fd, const char* data, std::size_t size) {
  const HANDLE handle = handleOf(fd);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return {0, EBADF};
  std::size_t written = 0;
  while (written < size) {
    const auto chunk = static_cast<DWORD>(std::min(size - written, kLargestTransfer));
    DWORD n = 0;
    if (!WriteFile(handle, data + written, chunk, &n, nullptr)) {
      return {written, errnoOf(GetLastError())};
    }
    if (n == 0) return {written, EIO};  // no progress: never loop on it
    written += n;
  }
  return {written, 0};
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(windows::toUtf8(wide[i]));
  LocalFree(wide);
  return args;
}

void prepareStandardStreams() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

// Standard input is read in blocks, never mapped: the evaluation's time
// dominates, and one way of reading is simpler to keep right.
std::optional<std::string_view> mapStandardInput(std::size_t) { return std::nullopt; }

Transfer readStandardInput(char* buffer, std::size_t capacity) {
  const HANDLE handle = handleOf(0);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return {0, EBADF};
  const auto chunk = static_cast<DWORD>(std::min(capacity, kLargestTransfer));
  DWORD n = 0;
  if (!ReadFile(handle, buffer, chunk, &n, nullptr)) {
    const DWORD error = GetLastError();
    // A pipe whose writer has gone is at its end.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, errnoOf(error)};
  }
  if (n > 0 && buffer[0] == kConsoleEnd && isConsole(handle)) return {0, 0};
  return {n, 0};
}

char* allocateInputBlock(std::size_t size) {
  auto* block = static_cast<char*>(std::malloc(size));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

char* growInputBlock(char* block, std::size_t, std::size_t newSize) {
  auto* grown = static_cast<char*>(std::realloc(block, newSize));
  if (grown == nullptr) throw std::bad_alloc();
  return grown;
}

void releaseInputBlock(char* block, std::size_t) { std::free(block); }

Transfer writeStandardOutput(const char* data, std::size_t size) { return writeAll(1, data, size); }

void writeStandardError(std::string_view text) { writeAll(2, text.data(), text.size()); }

std::string errorText(int error) { return std::strerror(error); }

}  // namespace tallyvon::io
