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
// The memory keys are read capitalised and written in lower case; the
// names match either way. Slot 0 -> "Memory1" and "memory1".
std::string memoryKey(std::string_view name, std::size_t slot) {
  return std::string(name) + std::to_string(slot + 1);
}

// The keys after the nine: a missing one keeps the current value, and one
// is written only when it differs from its default or the file has it.
// A new key is one more row here and one more member at the end of
// WindowSettings.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

constexpr std::array<std::string_view, 3> kThemeNames = {"system", "light", "dark"};

struct OptionalKey {
  std::string_view name;
  // The value's text as the file keeps it.
  std::string (*text)(const WindowSettings& values);
  // Reads the key into `values`, which hold the current value.
  void (*read)(const ProfileReader& file, std::string_view key, WindowSettings& values);
};

// clang-format off
constexpr std::array kOptionalKeys = std::to_array<OptionalKey>({
    {"Theme",
     [](const WindowSettings& values) {
       return std::string(kThemeNames[static_cast<std::size_t>(values.theme)]);
     },
     [](const ProfileReader& file, std::string_view key, WindowSettings& values) {
       const std::optional<std::string> text = file.read(kWindowSection, key);
       if (!text) return;
       values.theme = WindowTheme::kSystem;
       for (std::size_t i = 0; i < kThemeNames.size(); ++i) {
         if (sameWord(trimProfileBlanks(*text), kThemeNames[i])) {
           values.theme = static_cast<WindowTheme>(i);
         }
       }
     }},
    {"Announce",
     [](const WindowSettings& values) { return std::string(values.announce ? "1" : "0"); },
     [](const ProfileReader& file, std::string_view key, WindowSettings& values) {
       values.announce = readProfileBoolean(file, kWindowSection, key, values.announce);
     }},
});
// clang-format on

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
  for (std::size_t slot = 0; slot < values.memory.size(); ++slot) {
    if (baseline == nullptr || values.memory[slot] != baseline->memory[slot]) {
      writeProfileString(file, kMemorySection, memoryKey("memory", slot), values.memory[slot]);
    }
  }
  static const WindowSettings defaults;
  for (const OptionalKey& key : kOptionalKeys) {
    const std::string text = key.text(values);
    if (baseline != nullptr && text == key.text(*baseline)) continue;
    if (text == key.text(defaults) && !file.read(kWindowSection, key.name)) continue;
    writeProfileString(file, kWindowSection, key.name, text);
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
  for (std::size_t slot = 0; slot < loaded.memory.size(); ++slot) {
    loaded.memory[slot] =
        readProfileString(file, kMemorySection, memoryKey("Memory", slot), current.memory[slot]);
  }
  for (const OptionalKey& key : kOptionalKeys) key.read(file, key.name, loaded);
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
