#include "window/form/form_settings.h"

#include <algorithm>

namespace tallyvon {

namespace {

// A place or width from the file beyond this (a hand-edited
// Left=2147483647) is taken as this: as far off every screen, and as much
// wider than any, while a place plus a size still fits an int. The size
// that Qt's widgets can have at most.
constexpr int kFarthest = (1 << 24) - 1;

int withinReach(int value) { return std::clamp(value, -kFarthest, kFarthest); }

}  // namespace

LoadedSettings loadWindowSettings(SettingsHost& host, SizeLimits& limits, const std::string& path) {
  LoadedSettings loaded;
  const WindowSettings values = loadSettings(path, host.currentSettings(), loaded.state);
  host.moveTo(withinReach(values.left), withinReach(values.top));
  limits.requestSize({withinReach(values.width), host.clientHeight()});
  host.setChecked(ViewOption::kStayOnTop, values.onTop);
  host.setChecked(ViewOption::kKeypad, values.onKey);
  host.setChecked(ViewOption::kMemory, values.onMem);
  host.setChecked(ViewOption::kHistory, values.onHist);
  host.setKeepHistory(values.keepHistory);
  for (std::size_t slot = 0; slot < values.memory.size(); ++slot) {
    host.setMemoryText(static_cast<int>(slot), values.memory[slot]);
  }
  host.setThemeAndAnnouncements(values.theme, values.announce);
  applyViewModesAtStart(host, limits);
  host.keepOnAScreen();
  loaded.shown = host.currentSettings();
  return loaded;
}

void settingsPlacedOnScreen(const SettingsHost& host, LoadedSettings& loaded) {
  const WindowSettings now = host.currentSettings();
  loaded.shown.left = now.left;
  loaded.shown.top = now.top;
  loaded.shown.width = now.width;
}

CloseAction closeAction(bool sessionEnding) {
  return sessionEnding ? CloseAction::kCloseWithoutSaving : CloseAction::kSaveThenClose;
}

void saveWindowSettings(const SettingsHost& host, const std::string& path,
                        const LoadedSettings& loaded) {
  if (loaded.state == SettingsFileState::kUnreadable) {
    saveChangedSettings(path, loaded.shown, host.currentSettings());
  } else {
    saveSettings(path, host.currentSettings());
  }
}

}  // namespace tallyvon
