// The running program's path, the working folder and full paths (Windows),
// in the program's 8-bit text, UTF-8: the system's UTF-16 converted, so
// that any name survives, whatever the ANSI code page.

#include <windows.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "settings/file_system.h"
#include "settings/file_system_windows.h"

namespace tallyvon {

namespace {

// "\\?\C:\x" -> "C:\x", "\\?\UNC\host\share" -> "\\host\share": the form
// that people read and that the file functions take back.
std::wstring withoutLongPathPrefix(std::wstring path) {
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLong = L"\\\\?\\";
  if (path.starts_with(kUnc)) return L"\\\\" + path.substr(kUnc.size());
  if (path.starts_with(kLong)) return path.substr(kLong.size());
  return path;
}

}  // namespace

std::string executablePath() {
  // GetModuleFileNameW does not say how long the path is, so the buffer
  // grows until the whole path fits.
  std::wstring buffer(MAX_PATH + 1, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return windows::toUtf8(withoutLongPathPrefix(buffer));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string workingFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring folder(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, folder.data());
  if (length == 0 || length >= size) return {};
  folder.resize(length);
  return windows::toUtf8(withoutLongPathPrefix(folder));
}

std::string fullPath(const std::string& path) {
  return windows::toUtf8(withoutLongPathPrefix(windows::apiPath(path)));
}

void makePrivateFolders(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(windows::apiPath(folder)), error);
}

PathStyle nativePathStyle() { return PathStyle::kWindows; }

}  // namespace tallyvon
