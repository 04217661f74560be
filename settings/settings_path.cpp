#include "settings/settings_path.h"

#include <filesystem>
#include <system_error>

#include "settings/file_system.h"

namespace tallyvon {

namespace {

constexpr std::string_view kSettingsExtension = ".ini";
constexpr std::string_view kFallbackFileName = "tallyvon.ini";

std::string_view nameEndCharacters(PathStyle style) {
  return style == PathStyle::kWindows ? std::string_view("\\:") : std::string_view("/");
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

std::string settingsPathForProgram(std::string_view executablePath, std::string_view workingFolder,
                                   PathStyle style) {
  if (!executablePath.empty()) return settingsPathForExecutable(executablePath, style);
  if (workingFolder.empty()) return std::string(kFallbackFileName);
  return (std::filesystem::path(workingFolder) / kFallbackFileName).string();
}

std::string settingsFilePath() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return settingsPathForProgram(executablePath(), error ? std::string() : folder.string(),
                                nativePathStyle());
}

}  // namespace tallyvon
