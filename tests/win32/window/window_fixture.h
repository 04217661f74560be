#pragma once
// The native window, built for real under Windows (Wine on a display) with a
// settings file in a folder of the test's own, and driven through its
// message loop: keys and characters come through the system's input queue
// (SendInput) while the window is in the foreground, and every message goes
// through the window's key routing before it is translated and dispatched,
// as the program's own loop does it. Modal windows (the error box, a popup
// menu) are watched from a second thread, which looks at them and closes
// them.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "window/win32/win32_window.h"

// Windows' sizes and rectangles in test expectations.
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const SIZE& s, std::ostream* out) { *out << s.cx << "x" << s.cy; }
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "{left " << r.left << ", top " << r.top << ", width " << r.right - r.left << ", height "
       << r.bottom - r.top << "}";
}

namespace tallyvon::win32 {

using namespace std::chrono_literals;

// Runs the thread's messages as runMessageLoop does, until the queue is
// empty; remembers the quit message instead of leaving.
class MessagePump {
 public:
  explicit MessagePump(Win32Window*& form) : form_(form) {}
  void run();
  // Runs messages until `done` or `timeout`; returns `done()`. The ceiling
  // is generous: a busy machine may keep Wine and the window manager slow,
  // and a passing wait ends as soon as `done` holds.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  bool quitPosted() const { return quitPosted_; }
  void forgetQuit() { quitPosted_ = false; }

 private:
  void handle(const MSG& message);
  Win32Window*& form_;
  bool quitPosted_ = false;
};

// A top-level window of a class that appears on the test's thread while a
// call on that thread blocks in its modal loop. The watcher records it and
// then runs `act` on it, from its own thread.
struct SeenModal {
  bool shown = false;
  HWND window = nullptr;
  HWND owner = nullptr;
  RECT bounds{};             // on the screen
  bool ownerEnabled = true;  // the owner's state while the modal window is up
  std::wstring caption;
  std::vector<std::wstring> texts;  // the non-empty static texts
  HMENU menu = nullptr;             // for a popup menu
  std::vector<UINT> menuStates;     // GetMenuState of each item, for a popup menu
};

class ModalWatcher {
 public:
  using Action = std::function<void(SeenModal&)>;
  ModalWatcher(const wchar_t* windowClass, Action act);
  ~ModalWatcher();
  ModalWatcher(const ModalWatcher&) = delete;
  ModalWatcher& operator=(const ModalWatcher&) = delete;
  // Whether the window came and the action has run.
  bool acted() const { return acted_; }
  // Stops looking (when nothing came) and returns what was seen.
  const SeenModal& finish();

 private:
  std::wstring class_;
  DWORD thread_;
  Action act_;
  SeenModal seen_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> acted_{false};
  std::thread watcher_;
};

// Actions for the watcher.
void pressOk(SeenModal& box);                       // the box's OK button
void escapeMenu(SeenModal& menu);                   // Escape closes the popup menu
ModalWatcher::Action chooseMenuItem(UINT command);  // a click on the item

// Keyboard input through the system's queue, as a keyboard gives it.
void sendKey(WORD virtualKey, const std::vector<WORD>& modifiers = {});
void sendText(std::wstring_view text);  // characters as Unicode packets

// A click (or a double-click) as the mouse gives it, at a point of the
// control: its middle, or `at` from its top left corner.
enum class MouseButton { kLeft, kRight };
void sendClick(HWND control, MouseButton button, std::optional<POINT> at = std::nullopt,
               int clicks = 1);
void sendClickAt(POINT onScreen, MouseButton button, int clicks = 1);
// The pointer moved to a point of the screen, no button pressed.
void sendPointerTo(POINT onScreen);

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `ini` (when not empty) as the settings file, builds the window,
  // shows it as `showCommand` asks and brings it to the foreground.
  Win32Window& open(const std::string& ini = {}, int showCommand = SW_SHOWNORMAL);
  static std::string views(bool keypad, bool memory, int width = 300);
  static std::string bothViews(int width = 300) { return views(true, true, width); }

  // Pumps until the keys sent have been handled.
  void key(WORD virtualKey, const std::vector<WORD>& modifiers = {});
  void type(std::wstring_view text);
  void pump() { pump_.run(); }

  std::string focused() const;
  void focus(std::string_view control);
  HWND window(std::string_view control) const { return form_->control(control); }
  static std::wstring text(HWND control);
  static void setText(HWND control, std::wstring_view text);
  bool checked(std::string_view item) const;
  SIZE clientPixels() const;
  // The window's outer frame on the screen.
  RECT frame() const;
  // A control's place in the window's client area, in screen pixels.
  RECT placeInClient(std::string_view control) const;
  // What the window answers to WM_GETMINMAXINFO, as client sizes.
  struct TrackLimits {
    SIZE minimum;
    SIZE maximum;
    bool widthUnlimited;  // the maximum width left at Windows' own
  };
  TrackLimits trackLimits() const;
  bool hasStyle(std::string_view control, LONG_PTR style) const;
  // Moves the window as Windows moves a per-monitor aware window to a
  // screen of `pixelsPerInch`, at `place` (where it is when not given):
  // asks its size there (WM_GETDPISCALEDSIZE) and suggests that rectangle
  // (WM_DPICHANGED). Returns the client area the answer asked for.
  SIZE moveToDensity(int pixelsPerInch, std::optional<POINT> place = std::nullopt);

  std::filesystem::path settingsFile() const { return settingsPath_; }
  void useSettingsPath(const std::filesystem::path& path) { settingsPath_ = path; }
  bool settingsFileExists() const;
  std::string settingsBytes() const;
  std::vector<std::string> settingsLines() const;
  void writeSettings(const std::string& bytes) const;

  std::filesystem::path dir_;
  std::filesystem::path settingsPath_;
  std::unique_ptr<Win32Window> form_;
  Win32Window* current_ = nullptr;
  MessagePump pump_{current_};
};

// The application title the error box shows: the test program's name.
std::wstring expectedApplicationTitle();

std::string utf8(std::wstring_view text);

}  // namespace tallyvon::win32
