#pragma once
// The calculator's settings file: where it lies, and the nine values it
// keeps, read with the window's current values as defaults and written back
// in a fixed order. No window system here.

#include <array>
#include <string>

namespace tallyvon {

// The window values that the settings file keeps.
struct WindowSettings {
  int left = 664;    // outer left edge, screen pixels
  int top = 18;      // outer top edge, screen pixels
  int width = 300;   // client width
  bool onTop = false;  // stay-on-top mode
  bool onKey = false;  // keypad view
  bool onMem = false;  // memory view
  std::array<std::string, 3> memory;  // texts of the three memory slots (UTF-8)
};

// Reads "Window" Left, Top, width, OnTop, OnKey, OnMem and "Memory"
// Memory1..Memory3 from the file at `path`, in that order; a missing file,
// section or key or an unusable value keeps the value in `current`.
// Reports nothing and creates no file.
WindowSettings loadSettings(const std::string& path, const WindowSettings& current);

// Writes the nine keys in the same order ("Memory" keys as memory1..memory3).
// Throws EIniFileException when a write is refused; the writes after it are
// skipped.
void saveSettings(const std::string& path, const WindowSettings& values);

}  // namespace tallyvon
