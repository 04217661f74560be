#include "settings/settings_path.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tallyvon {

namespace {

constexpr std::string_view kSettingsExtension = ".ini";
constexpr std::string_view kFallbackFileName = "tallyvon.ini";

std::string_view nameEndCharacters(PathStyle style) {
  return style == PathStyle::kWindows ? std::string_view("\\:") : std::string_view("/");
}

// The target of /proc/self/exe, or "" when it cannot be read. readlink does
// not say how long the target is, so the buffer grows until it fits.
std::string executablePath() {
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

}  // namespace

std::string settingsPathForExecutable(std::string_view executablePath, PathStyle style) {
  const std::string_view stops = nameEndCharacters(style);
  std::string_view stem = executablePath;
  for (std::size_t i = executablePath.size(); i > 0; --i) {
    const char c = executablePath[i - 1];
    if (c == '.') {
      stem = executablePath.substr(0, i - 1);
      break;
    }
    if (stops.find(c) != std::string_view::npos) break;
  }
  std::string path(stem);
  path.append(kSettingsExtension);
  return path;
}

std::string settingsFilePath() {
  const std::string executable = executablePath();
  if (!executable.empty()) return settingsPathForExecutable(executable);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return std::string(kFallbackFileName);
  return (folder / kFallbackFileName).string();
}

}  // namespace tallyvon
