#include "window/form/form_settings.h"

namespace tallyvon {

LoadedSettings loadWindowSettings(SettingsHost& host, SizeLimits& limits, const std::string& path) {
  LoadedSettings loaded;
  const WindowSettings values = loadSettings(path, host.currentSettings(), loaded.state);
  host.moveTo(values.left, values.top);
  limits.requestSize({values.width, host.clientHeight()});
  host.setChecked(ViewOption::kStayOnTop, values.onTop);
  host.setChecked(ViewOption::kKeypad, values.onKey);
  host.setChecked(ViewOption::kMemory, values.onMem);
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
