#include "settings/settings_path.h"

#include "settings/file_system.h"

namespace tallyvon {

namespace {

constexpr std::string_view kSettingsExtension = ".ini";
constexpr std::string_view kFallbackFileName = "tallyvon.ini";

std::string_view nameEndCharacters(PathStyle style) {
  return style == PathStyle::kWindows ? std::string_view("\\:") : std::string_view("/");
}

char folderSeparator(PathStyle style) { return style == PathStyle::kWindows ? '\\' : '/'; }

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
  std::string path(workingFolder);
  if (nameEndCharacters(style).find(path.back()) == std::string_view::npos) {
    path.push_back(folderSeparator(style));
  }
  path.append(kFallbackFileName);
  return path;
}

std::string settingsFilePath() {
  return settingsPathForProgram(executablePath(), workingFolder(), nativePathStyle());
}

}  // namespace tallyvon
