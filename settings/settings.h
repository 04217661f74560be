#pragma once
// The calculator's settings file: where it lies, and the nine values it
// keeps, read with the window's current values as defaults and written back
// in a fixed order. No window system here.
//
// The file after a first run in which nothing was changed (LF line ends):
//   [Window]
//   Left=664
//   Top=18
//   width=300
//   OnTop=0
//   OnKey=0
//   OnMem=0
//   [Memory]
//   memory1=
//   memory2=
//   memory3=
// Names match without regard to letter case; a hand-edited file keeps its
// comments, blank lines, other keys and sections, and its spelling of names,
// and a file saved in UTF-16 stays UTF-16 (profile_file_encoding.h).

#include <array>
#include <cstddef>
#include <string>

#include "common/memory_slots.h"
#include "settings/ini_file_exception.h"
#include "settings/settings_path.h"

namespace tallyvon {

// The look the window takes (Theme): the desktop's, or always light or
// dark. The file names them "system", "light" and "dark", in any case; a
// missing or unknown value is the desktop's.
enum class WindowTheme { kSystem, kLight, kDark };

// The window values that the settings file keeps.
struct WindowSettings {
  int left = 664;      // outer left edge, screen pixels
  int top = 18;        // outer top edge, screen pixels
  int width = 300;     // client width
  bool onTop = false;  // stay-on-top mode
  bool onKey = false;  // keypad view
  bool onMem = false;  // memory view
  // Keys beyond the nine, each written only when it differs from its
  // default or the file has it already (writeOptionalProfileBoolean).
  bool onHist = false;                           // history view
  bool keepHistory = true;                       // the history is kept in its file across runs
  WindowTheme theme = WindowTheme::kSystem;      // Theme: the window's look
  bool announce = true;                          // Announce: results spoken to screen readers
  std::array<std::string, kMemorySlots> memory;  // texts of the memory slots, as bytes

  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// Reads "Window" Left, Top, width, OnTop, OnKey, OnMem, OnHist, KeepHistory,
// Theme, Announce and "Memory" Memory1..Memory3 from the file at `path`, in
// that order, all under one
// shared lock of the file (profile_file.h), so that they never find half of
// another copy's save; a missing file, section or key or an unusable value
// keeps the value in `current`. While another process keeps the file
// locked, the load waits a few seconds once (kFileLockWait) and then reads
// the file as it stands.
// Integers accept "0x1F", "$1F", " 42", ... (profile_integer.h); a Boolean
// is any integer, 0 meaning false. Memory texts come back whole, of any
// length, byte for byte whatever their encoding, with one pair of quotes
// around them taken off and nothing unescaped. Reports nothing and
// creates no file.
// file "[window]\nleft=0x1F\nOnKey=2\n" -> left 31, onKey true, rest current
WindowSettings loadSettings(const std::string& path, const WindowSettings& current);

// What the load found at the settings file's path.
enum class SettingsFileState {
  kRead,     // the file was read; keys that it lacks kept the current values
  kMissing,  // no file (nor its folder): every value is the current one
  // Something is there that could not be read: a file that another program
  // kept open without sharing for longer than the load waits (Windows), a
  // file that the user may not read, a read error, a folder in its place.
  // Every value is the current one, and the file may hold values that the
  // window never showed: a save must not overwrite them (saveChangedSettings).
  kUnreadable,
};

// loadSettings, and in `fileState` what it found at `path`.
// no file -> kMissing;  "[Window]\nLeft=5\n" -> kRead;  an empty file -> kRead;
// a folder -> kUnreadable
WindowSettings loadSettings(const std::string& path, const WindowSettings& current,
                            SettingsFileState& fileState);

// Writes the nine keys in the same order ("Memory" keys as memory1..memory3),
// and after OnMem the optional keys OnHist, KeepHistory, Theme (as
// "system", "light" or "dark") and Announce where their value differs from
// the default or the file has them already:
// integers in decimal, Booleans as "1"/"0", memory texts as they are, with
// nothing escaped, put in one pair of double quotes only where the text as
// it stands would not read back the same (a blank at either end, the same
// quote at both; profile_value_form.h).
// Each key is one request to the file service, and all nine are made under
// one exclusive lock of the file (ProfileWriter, profile_file.h): copies
// that close at the same moment save one after the other, and the file
// keeps all nine values of the copy that saved last, never a mix.
// Throws EIniFileException ("<full path> に書き込めません") when a write is
// refused, also when another process keeps the file locked for a few
// seconds (kFileLockWait, waited once); the writes after it are skipped,
// those before it stay done.
void saveSettings(const std::string& path, const WindowSettings& values);

// Writes only the keys whose value in `values` differs from the one in
// `baseline`, in saveSettings' order and forms and under one lock; every
// other key and line of the file stays as it is. When nothing differs it
// writes nothing and touches no file: it neither waits for a lock nor makes
// a file. Throws as saveSettings.
// file "[Window]\nLeft=1\nTop=2\n", baseline left 664, values left 700
//   -> "[Window]\nLeft=700\nTop=2\n"
// values == baseline -> the file as it was, or still no file
void saveChangedSettings(const std::string& path, const WindowSettings& baseline,
                         const WindowSettings& values);

// How a window keeps a file that it could not read at its start: the close
// writes what the user changed, and nothing that the user never saw.
//   create: SettingsFileState state;
//           show(loadSettings(path, window's values, state));
//           keep state, and as baseline the window's values once shown and
//           placed on the screen (a window manager's move as it shows the
//           window is not the user's)
//   close:  if state is kUnreadable: saveChangedSettings(path, baseline, window's values)
//           else:                    saveSettings(path, window's values)
// So a file that a backup program held open at the start keeps its values
// after a close in which the user changed nothing, and gets only the new
// memory text after a close in which the user stored one.

}  // namespace tallyvon
