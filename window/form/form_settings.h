#pragma once
// The settings load when the window is created and the save when it closes,
// as steps on a window that any front end provides.

#include <string>

#include "settings/settings.h"
#include "window/form/view_switches.h"

namespace tallyvon {

// What the load and the save need of a window besides its views.
class SettingsHost : public ViewHost {
 public:
  // The values the window now shows: the place and width to save (a
  // maximise undone), the check marks and the memory texts as bytes.
  virtual WindowSettings currentSettings() const = 0;
  virtual int clientHeight() const = 0;
  // Moves the window's outer frame to that place on the screen.
  virtual void moveTo(int left, int top) = 0;
  // Writes the memory slot's text (slot 0 to 2) whole, from its bytes.
  virtual void setMemoryText(int slot, const std::string& bytes) = 0;
  // Moves a window that lies wholly off every screen onto the nearest one.
  virtual void keepOnAScreen() = 0;
  // Whether the history is kept in its file across runs (KeepHistory).
  virtual void setKeepHistory(bool keep) = 0;
  // The look asked for and whether results are announced (the keys after
  // the nine); currentSettings reports them back for the save.
  virtual void setThemeAndAnnouncements(WindowTheme theme, bool announce) = 0;
};

// What the load found, kept for the save: whether the file could be read,
// and the values the window showed once they were applied, with the place
// and width it had once on the screen (settingsPlacedOnScreen).
struct LoadedSettings {
  SettingsFileState state = SettingsFileState::kMissing;
  WindowSettings shown;
};

// FormCreate: reads the file at `path` over the window's current values,
// then gives the window the place, the client width, the check marks and the
// memory texts read, and applies the views. A file that could not be read
// (held by another program past the wait, no right to read it) leaves the
// window as it was built.
LoadedSettings loadWindowSettings(SettingsHost& host, SizeLimits& limits, const std::string& path);

// The window is on the screen for the first time: the place and width it
// has now become those it started with. A window manager may move or size
// a window as it first shows it (openbox pulls a place that reaches past
// the screen's edge inward); that is no change of the user's, and a close
// after a start that could not read the file must not write it.
// start with the defaults, {664, 18, 300}; the manager moves the window to
// {500, 18} before it is shown; no change of the user's
//   -> the close writes no Left
void settingsPlacedOnScreen(const SettingsHost& host, LoadedSettings& loaded);

// What a close request does. Closing saves the settings first, and the
// window closes only when the save succeeded; when the desktop session
// ends, the window closes without saving, so the file keeps what it had.
enum class CloseAction { kSaveThenClose, kCloseWithoutSaving };
CloseAction closeAction(bool sessionEnding);

// FormClose: writes the window's current values to the file at `path`; a
// file that could not be read at the start is never overwritten with values
// the user did not see or set: only the values changed since are written.
// Throws when the file cannot be written; the window then stays open.
void saveWindowSettings(const SettingsHost& host, const std::string& path,
                        const LoadedSettings& loaded);

}  // namespace tallyvon
