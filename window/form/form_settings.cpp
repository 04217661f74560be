#include "window/form/form_settings.h"

namespace tallyvon {

void loadWindowSettings(SettingsHost& host, SizeLimits& limits, const std::string& path) {
  const WindowSettings values = loadSettings(path, host.currentSettings());
  host.moveTo(values.left, values.top);
  limits.requestSize({values.width, host.clientHeight()});
  host.setChecked(ViewOption::kStayOnTop, values.onTop);
  host.setChecked(ViewOption::kKeypad, values.onKey);
  host.setChecked(ViewOption::kMemory, values.onMem);
  for (int slot = 0; slot < 3; ++slot) host.setMemoryText(slot, values.memory[slot]);
  applyViewModesAtStart(host, limits);
}

CloseAction closeAction(bool sessionEnding) {
  return sessionEnding ? CloseAction::kCloseWithoutSaving : CloseAction::kSaveThenClose;
}

void saveWindowSettings(const SettingsHost& host, const std::string& path) {
  saveSettings(path, host.currentSettings());
}

}  // namespace tallyvon
