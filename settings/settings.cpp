#include "settings/settings.h"

#include <string_view>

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
// names match either way.
constexpr std::array<std::string_view, 3> kMemoryReadKeys = {"Memory1", "Memory2", "Memory3"};
constexpr std::array<std::string_view, 3> kMemoryWriteKeys = {"memory1", "memory2", "memory3"};

}  // namespace

WindowSettings loadSettings(const std::string& path, const WindowSettings& current) {
  const ProfileReader file(path);
  WindowSettings loaded = current;
  loaded.left = readProfileInteger(file, kWindowSection, kLeftKey, current.left);
  loaded.top = readProfileInteger(file, kWindowSection, kTopKey, current.top);
  loaded.width = readProfileInteger(file, kWindowSection, kWidthKey, current.width);
  loaded.onTop = readProfileBoolean(file, kWindowSection, kOnTopKey, current.onTop);
  loaded.onKey = readProfileBoolean(file, kWindowSection, kOnKeyKey, current.onKey);
  loaded.onMem = readProfileBoolean(file, kWindowSection, kOnMemKey, current.onMem);
  for (std::size_t slot = 0; slot < loaded.memory.size(); ++slot) {
    loaded.memory[slot] =
        readProfileString(file, kMemorySection, kMemoryReadKeys[slot], current.memory[slot]);
  }
  return loaded;
}

void saveSettings(const std::string& path, const WindowSettings& values) {
  ProfileWriter file(path);
  writeProfileInteger(file, kWindowSection, kLeftKey, values.left);
  writeProfileInteger(file, kWindowSection, kTopKey, values.top);
  writeProfileInteger(file, kWindowSection, kWidthKey, values.width);
  writeProfileBoolean(file, kWindowSection, kOnTopKey, values.onTop);
  writeProfileBoolean(file, kWindowSection, kOnKeyKey, values.onKey);
  writeProfileBoolean(file, kWindowSection, kOnMemKey, values.onMem);
  for (std::size_t slot = 0; slot < values.memory.size(); ++slot) {
    writeProfileString(file, kMemorySection, kMemoryWriteKeys[slot], values.memory[slot]);
  }
}

}  // namespace tallyvon
