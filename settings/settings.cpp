#include "settings/settings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "settings/profile_value_form.h"
#include "settings/typed_profile.h"

namespace tallyvon {

namespace {

constexpr std::string_view kWindowSection = "Window";
constexpr std::string_view kMemorySection = "Memory";
constexpr std::string_view kLeftKey = "Left";
constexpr std::string_view kTopKey = "Top";
constexpr std::string_view kWidthKey = "width";
constexpr std::string_view kOnTopKey = "OnTop";
constexpr std::string_view kOnKeyKey = "OnKey";
constexpr std::string_view kOnMemKey = "OnMem";
constexpr std::string_view kOnHistKey = "OnHist";
constexpr std::string_view kKeepHistoryKey = "KeepHistory";
constexpr std::string_view kThemeKey = "Theme";
constexpr std::string_view kAnnounceKey = "Announce";
// The memory keys are read capitalised and written in lower case; the
// names match either way. Slot 0 -> "Memory1" and "memory1".
std::string memoryKey(std::string_view name, std::size_t slot) {
  return std::string(name) + std::to_string(slot + 1);
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Theme's values as the file names them, in the order of WindowTheme.
constexpr std::array<std::string_view, 3> kThemeNames = {"system", "light", "dark"};

std::string_view themeName(WindowTheme theme) {
  return kThemeNames[static_cast<std::size_t>(theme)];
}

// A Theme key that names no look is the desktop's; a missing one keeps
// `current`.
WindowTheme readTheme(const ProfileReader& file, WindowTheme current) {
  const std::optional<std::string> text = file.read(kWindowSection, kThemeKey);
  if (!text) return current;
  for (std::size_t i = 0; i < kThemeNames.size(); ++i) {
    if (sameWord(trimProfileBlanks(*text), kThemeNames[i])) return static_cast<WindowTheme>(i);
  }
  return WindowTheme::kSystem;
}

// The keys in the order of the save; with a baseline, only those whose
// value differs from it.
void writeSettings(ProfileWriter& file, const WindowSettings& values,
                   const WindowSettings* baseline) {
  const auto changed = [&](auto member) {
    return baseline == nullptr || values.*member != baseline->*member;
  };
  if (changed(&WindowSettings::left)) {
    writeProfileInteger(file, kWindowSection, kLeftKey, values.left);
  }
  if (changed(&WindowSettings::top)) writeProfileInteger(file, kWindowSection, kTopKey, values.top);
  if (changed(&WindowSettings::width)) {
    writeProfileInteger(file, kWindowSection, kWidthKey, values.width);
  }
  if (changed(&WindowSettings::onTop)) {
    writeProfileBoolean(file, kWindowSection, kOnTopKey, values.onTop);
  }
  if (changed(&WindowSettings::onKey)) {
    writeProfileBoolean(file, kWindowSection, kOnKeyKey, values.onKey);
  }
  if (changed(&WindowSettings::onMem)) {
    writeProfileBoolean(file, kWindowSection, kOnMemKey, values.onMem);
  }
  const WindowSettings defaults;
  if (changed(&WindowSettings::onHist)) {
    writeOptionalProfileBoolean(file, kWindowSection, kOnHistKey, values.onHist, defaults.onHist);
  }
  if (changed(&WindowSettings::keepHistory)) {
    writeOptionalProfileBoolean(file, kWindowSection, kKeepHistoryKey, values.keepHistory,
                                defaults.keepHistory);
  }
  if (changed(&WindowSettings::theme)) {
    writeOptionalProfileString(file, kWindowSection, kThemeKey, themeName(values.theme),
                               themeName(defaults.theme));
  }
  if (changed(&WindowSettings::announce)) {
    writeOptionalProfileBoolean(file, kWindowSection, kAnnounceKey, values.announce,
                                defaults.announce);
  }
  for (std::size_t slot = 0; slot < values.memory.size(); ++slot) {
    if (baseline == nullptr || values.memory[slot] != baseline->memory[slot]) {
      writeProfileString(file, kMemorySection, memoryKey("memory", slot), values.memory[slot]);
    }
  }
}

SettingsFileState stateOf(FileReadOutcome outcome) {
  switch (outcome) {
    case FileReadOutcome::kRead: return SettingsFileState::kRead;
    case FileReadOutcome::kMissing: return SettingsFileState::kMissing;
    case FileReadOutcome::kUnreadable: break;
  }
  return SettingsFileState::kUnreadable;
}

}  // namespace

WindowSettings loadSettings(const std::string& path, const WindowSettings& current) {
  SettingsFileState ignored{};
  return loadSettings(path, current, ignored);
}

WindowSettings loadSettings(const std::string& path, const WindowSettings& current,
                            SettingsFileState& fileState) {
  const ProfileReader file(path);
  fileState = stateOf(file.outcome());
  WindowSettings loaded = current;
  loaded.left = readProfileInteger(file, kWindowSection, kLeftKey, current.left);
  loaded.top = readProfileInteger(file, kWindowSection, kTopKey, current.top);
  loaded.width = readProfileInteger(file, kWindowSection, kWidthKey, current.width);
  loaded.onTop = readProfileBoolean(file, kWindowSection, kOnTopKey, current.onTop);
  loaded.onKey = readProfileBoolean(file, kWindowSection, kOnKeyKey, current.onKey);
  loaded.onMem = readProfileBoolean(file, kWindowSection, kOnMemKey, current.onMem);
  loaded.onHist = readProfileBoolean(file, kWindowSection, kOnHistKey, current.onHist);
  loaded.keepHistory =
      readProfileBoolean(file, kWindowSection, kKeepHistoryKey, current.keepHistory);
  loaded.theme = readTheme(file, current.theme);
  loaded.announce = readProfileBoolean(file, kWindowSection, kAnnounceKey, current.announce);
  for (std::size_t slot = 0; slot < loaded.memory.size(); ++slot) {
    loaded.memory[slot] =
        readProfileString(file, kMemorySection, memoryKey("Memory", slot), current.memory[slot]);
  }
  return loaded;
}

void saveSettings(const std::string& path, const WindowSettings& values) {
  ProfileWriter file(path);
  writeSettings(file, values, nullptr);
}

void saveChangedSettings(const std::string& path, const WindowSettings& baseline,
                         const WindowSettings& values) {
  if (values == baseline) return;
  ProfileWriter file(path);
  writeSettings(file, values, &baseline);
}

}  // namespace tallyvon
