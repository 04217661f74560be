#include "settings/settings_path.h"

#include <cstdlib>
#include <filesystem>

#include "settings/file_system.h"

namespace tallyvon {

namespace {

constexpr std::string_view kSettingsExtension = ".ini";
constexpr std::string_view kFallbackFileName = "tallyvon.ini";
// Below the configuration folder: the program's own folder and its file.
constexpr std::string_view kConfigFolderName = "tallyvon";
constexpr std::string_view kConfigFileName = "tallyvon.ini";
constexpr std::string_view kDefaultConfigHome = ".config";

#ifdef TALLYVON_SETTINGS_IN_CONFIG_HOME
constexpr SettingsPlace kBuiltSettingsPlace = SettingsPlace::kConfigHome;
#else
constexpr SettingsPlace kBuiltSettingsPlace = SettingsPlace::kBesideExecutable;
#endif

std::string_view nameEndCharacters(PathStyle style) {
  return style == PathStyle::kWindows ? std::string_view("\\:") : std::string_view("/");
}

char folderSeparator(PathStyle style) { return style == PathStyle::kWindows ? '\\' : '/'; }

// `folder` and `name` joined by one "/".
std::string posixChild(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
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
  std::string path(workingFolder);
  if (nameEndCharacters(style).find(path.back()) == std::string_view::npos) {
    path.push_back(folderSeparator(style));
  }
  path.append(kFallbackFileName);
  return path;
}

std::string settingsPathInConfigHome(std::string_view configHome, std::string_view home) {
  std::string folder;
  if (configHome.starts_with('/')) {
    folder = configHome;
  } else if (home.starts_with('/')) {
    folder = posixChild(home, kDefaultConfigHome);
  } else {
    return {};
  }
  return posixChild(posixChild(folder, kConfigFolderName), kConfigFileName);
}

SettingsPlace builtSettingsPlace() { return kBuiltSettingsPlace; }

std::string settingsFilePath(SettingsPlace place) {
  if (place == SettingsPlace::kConfigHome) {
    const std::string path =
        settingsPathInConfigHome(environment("XDG_CONFIG_HOME"), environment("HOME"));
    if (!path.empty()) {
      makePrivateFolders(std::filesystem::path(path).parent_path().string());
      return path;
    }
  }
  return settingsPathForProgram(executablePath(), workingFolder(), nativePathStyle());
}

}  // namespace tallyvon
