#pragma once
// The calculator's window on Windows: a plain Win32 host of the form
// (window/form/tform1.h), which decides everything. What this window does
// itself, because only Win32 can:
//   - creates a native window for every control of the form description
//     (EDIT and BUTTON controls, and panel and bevel classes of its own)
//     and a popup menu with its items, with their captions and fonts;
//   - measures the text height of the window's font on its screen, for
//     which the form builds the window (screen_scale.h), takes places and
//     sizes in the screen's pixels as the form gives them, and follows the
//     window to a screen of another density (per-monitor aware);
//   - turns Windows' messages into the form's events: keys before they are
//     translated (the message loop asks preTranslateMessage), characters,
//     clicks, right-clicks and the menu key, menu commands, sizes, moves,
//     close requests, the session's end; and gives Windows the form's size
//     limits when it asks (WM_GETMINMAXINFO);
//   - answers screen readers with the form's names and descriptions
//     (WM_GETOBJECT, accessible_names.h) and shows the keys' tooltips;
//   - shows the error box the form lays out (error_box.h);
//   - reads memory texts in the system's ANSI code page
//     (memory_text_windows.h) and follows the user's decimal symbol.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/form/form_host.h"
#include "window/form/screen_scale.h"
#include "window/form/tform1.h"
#include "window/win32/fonts.h"
#include "window/win32/uia_announcer.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

class ToolTips;

class Win32Window {
 public:
  // Builds the window, hidden, and its form, whose create handler reads the
  // settings file at `settingsPath` and applies the saved place, width,
  // views and memory texts.
  explicit Win32Window(std::string settingsPath);
  // The settings file beside the executable.
  Win32Window();
  ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Shows the window as the process was asked to (nCmdShow); the focus
  // goes to the first control in tab order.
  void show(int showCommand);
  // Maximised: by Windows, or under Wine across its screen at the view's
  // height, as a start maximised shows it there (show).
  bool maximized() const;

  TForm1& form() { return *form_; }
  HWND handle() const { return window_; }
  // The control's window, made now if it was not yet; nullptr for a name
  // that is no control (pop1 and its items are no windows).
  HWND control(std::string_view name);
  // The form's name of a window of this form, or "".
  std::string_view nameOf(HWND window) const;
  HMENU popupMenu() const { return menu_; }
  // The command identifier of a pop1 item, 0 for an unknown name.
  UINT menuCommand(std::string_view item) const;
  const ScreenScale& scale() const { return scale_; }
  int pixelsPerInch() const { return pixelsPerInch_; }

  // What the form asks of its controls (win32_form_host.cpp). A control not
  // made yet keeps its text, visibility, tab stop and place until it is.
  // The control's window if it has been made, else nullptr.
  HWND madeControl(std::string_view name) const;
  std::u16string fieldText(std::string_view edit) const;
  // The same text again keeps the caret, the selection and undo.
  void setFieldText(std::string_view edit, std::u16string_view text);
  void showControl(std::string_view name, bool shown);
  void setTabStop(std::string_view name, bool on);
  void placeControl(std::string_view name, const Bounds& bounds);
  // The control with the keyboard's focus, "" for none; an inactive
  // window's is the control that gets it back when it is activated.
  std::string_view focusedControl() const;
  void focusControl(std::string_view name);

  // What the form asks of the window's size and place
  // (win32_window_place.cpp). The client size last given or reported.
  WindowSize clientSize() const { return client_; }
  // Asked while a size is being reported, these wait until that report has
  // run its course.
  void setClientSize(WindowSize size);
  void moveTo(int left, int top);
  WindowPlace windowPlace() const;
  // Ends a maximise of the window manager's (FormHost::takeBackMaximize).
  void takeBackMaximize();

  // Tells screen readers `text`: a UI Automation notification where a
  // client listens and the system has it, else the result field's MSAA
  // value change.
  void announce(std::u16string_view text);
  // What screen readers were told, in order.
  const std::vector<std::u16string>& announcements() const { return announcements_; }
  // How each was told.
  const std::vector<UiaAnnouncer::Way>& announcementWays() const { return announcementWays_; }

  // Offered every message of the thread before it is translated: the
  // keys the form uses up. True when the message was used up.
  bool preTranslateMessage(const MSG& message);

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's messages by what they are about (win32_window_messages.cpp);
  // nullopt for a message of another kind.
  std::optional<LRESULT> handleInputMessage(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> handleSizeMessage(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> handleLookMessage(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> handleLifetimeMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK controlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR window);
  LRESULT handleControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  // A control of the description. It is made as a native window when it is
  // first needed on the screen: the controls that can be seen at the start
  // before the window is shown, the others just after, so that a start
  // shows its window sooner. Until then what the form asks of it is kept.
  struct Control {
    const ControlDescription* description = nullptr;
    HWND window = nullptr;
    RECT placed{};  // in its parent, screen pixels
    bool shown = true;
    bool tabStop = false;
    std::u16string text;
  };

  void createWindow();
  // A record of every control of the description at the place where the
  // form will build it on this screen; none is made yet.
  void recordControlsToMake();
  HWND makeControl(Control& control);
  // The control's native window, as the form has asked for it so far.
  HWND createNativeControl(const Control& control, HWND parent) const;
  // What a new control takes from the window: its font, its place among
  // its siblings, its bevels or its text, and the window's handling of its
  // messages.
  void setUpNewControl(Control& control);
  // The controls not made before the window was shown, and the tooltips,
  // which need them all.
  void makeRemainingControls();
  // Handles the keys still waiting in the queue; true unless one of them
  // closed the window.
  bool handleWaitingKeys();
  void buildPopupMenu();
  // Fonts and scale for a screen of that density, given to the window and
  // the controls made so far.
  void applyScreenDensity(int pixelsPerInch);
  static ScreenScale scaleAt(int pixelsPerInch);
  // The frame around a client area of `client` pixels at that density.
  SIZE frameFor(WindowSize client, int pixelsPerInch) const;
  void resizeFrame();
  RECT screenRectOf(const Bounds& bounds) const;
  // The frame's size around a client area of `client` screen pixels.
  SIZE frameSizeFor(SIZE client) const;

  // One function per message, or per kind of message.
  void onCommand(WPARAM wParam, LPARAM lParam);
  void onContextMenu(HWND carrier, LPARAM at);
  void onActivate(bool active);
  void runMenuCommand(UINT id);
  void onSize(int screenWidth, int screenHeight);
  void onMove();
  void onMinMaxInfo(MINMAXINFO& info) const;
  bool onDpiScaledSize(int pixelsPerInch, SIZE& size) const;
  void onDpiChanged(int pixelsPerInch, const RECT& suggested);
  // `area` names what changed; nullptr for several things.
  void onSettingChange(WPARAM wParam, const wchar_t* area);
  void onSystemColoursChanged();
  void eraseBackground(HDC dc);
  LRESULT onNotify(const NMHDR& notice);
  // WM_CTLCOLOR...: the colours of a control in the window's look.
  LRESULT colourControl(UINT message, HWND control, HDC dc);

  // What the form asks of this window, turned into Win32 calls
  // (win32_form_host.cpp).
  static std::unique_ptr<FormHost> makeHost(Win32Window& window);

  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  std::map<std::string_view, Control, std::less<>> controls_;
  std::map<HWND, std::string_view> names_;
  std::vector<std::string_view> menuItemNames_;  // by command identifier - kFirstMenuCommand
  FontSet fonts_;
  ScreenScale scale_;
  int pixelsPerInch_ = kDesignPixelsPerInch;
  // The client size last given or reported, in pixels.
  WindowSize client_;
  bool changingDensity_ = false;      // a change of density: the size comes with the move
  bool sizeReported_ = false;         // the last SetWindowPos was reported (WM_SIZE)
  bool reportingSize_ = false;        // a WM_SIZE is being reported to the form
  bool handlingWaitingKeys_ = false;  // a close handles the keys typed before it
  // A size and a place (the outer frame's) to give the window once the
  // change being reported has run its course (kGivePendingSizeAndPlace).
  std::optional<WindowSize> pendingSize_;
  std::optional<POINT> pendingPlace_;
  void givePendingSizeAndPlace();
  // Gives the window the client size `size` (pixels), at the outer
  // frame's place `place` if one is given, and reports the size.
  void giveClientSize(WindowSize size, std::optional<POINT> place = std::nullopt);
  // Posted: gives pendingSize_ and pendingPlace_.
  static constexpr UINT kGivePendingSizeAndPlace = WM_APP + 1;
  // Posted once the window is shown: makeRemainingControls.
  static constexpr UINT kMakeRemainingControls = WM_APP + 2;
  HWND focusWhileInactive_ = nullptr;
  bool maximizedByShowCommand_ = false;
  // Under Wine, the outer frame of a start maximised: across the work area,
  // at its top, at the view's height. The window is maximised while its
  // frame (or the place it comes back to from a minimise) has this top and
  // width; its height follows the views.
  std::optional<RECT> maximizedUnderWine_;
  bool maximizedUnderWineAt(const RECT& frame) const;
  // Gives a start maximised under Wine its place and size (show).
  void maximizeAcrossUnderWine();
  // ShowWindow, the window at the place it was given, under Wine too.
  void showInItsOwnPlace(int showCommand);
  std::unique_ptr<ToolTips> toolTips_;
  std::vector<std::u16string> announcements_;
  std::vector<UiaAnnouncer::Way> announcementWays_;
  std::unique_ptr<UiaAnnouncer> announcer_;
  std::unique_ptr<FormHost> host_;
  std::unique_ptr<TForm1> form_;
};

// Whether the key was down when the message being handled was sent.
inline bool held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The modifiers held with the key of the message being handled.
inline KeyModifiers heldModifiers() { return {held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)}; }

// The work areas of every screen, in screen pixels.
std::vector<ScreenRect> screenWorkAreas();

// Runs the thread's message loop, with the window's key routing, until the
// quit message; returns its exit code.
int runMessageLoop(Win32Window& window);

}  // namespace tallyvon::win32
