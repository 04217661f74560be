#pragma once
// What a window must do for the form: the one contract between the layer,
// which decides, and a host, which owns the native controls. Each host fills
// it in one place: the Qt window (window/qt/qt_window.h), the Win32 window
// (window/win32/win32_window.h) and the in-memory window of the tests
// (tests/e2e/memory_host.h).
//
// Controls and menu items are named as the form description names them.
// Places and sizes are the screen's own pixels: the form builds the window
// for the text height that the host reports (screen_scale.h) and lays it
// out on the real client width; a host whose toolkit counts in other units
// (Qt's device-independent pixels) converts at its edge. The error box
// alone is in design units (its metrics and area). Texts of edit fields
// are UTF-16 code units, as the fields hold them.
//
// The host calls the form (window/form/tform1.h) for every native event and
// applies what the form asks here; it decides nothing of its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/form/edit_field_rules.h"
#include "window/form/form_description.h"
#include "window/form/memory_text.h"
#include "window/form/message_wrap.h"
#include "window/form/screen_place.h"
#include "window/form/screen_scale.h"
#include "window/form/size_limits.h"
#include "window/form/window_look.h"
#include "window/form/window_placement.h"

namespace tallyvon {

// A point on the screen, in the screen's own pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// What the error box shows, decided by the form (error_box_layout.h).
struct ErrorBox {
  std::string caption;             // the application title
  std::vector<std::string> lines;  // the message broken into lines that fit
  MessageArea area;                // the text's area, design units; it may scroll
};

// How the error box's text will be drawn, measured by the host for the
// layout of the box (error_box_layout.h).
struct ErrorBoxMetrics {
  TextWidth textWidth;   // a piece of text in the box's font, design units
  int lineHeight = 0;    // design units
  int chromeWidth = 0;   // icon, margins: all of the box but its text
  int chromeHeight = 0;  // button row, margins
  int scrollBarWidth = 0;
  int screenWidth = 0;  // the work area of the window's screen
  int screenHeight = 0;
};

// Where the window is on the screen, in screen pixels, and what the window
// manager holds on it.
struct WindowPlace {
  int clientLeft = 0;  // the client area's top left corner
  int clientTop = 0;
  int frameLeft = 0;  // the outer frame's, as the frame is now
  int frameTop = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  // Maximised across or down (full screen is both). A minimised window
  // reports the place it comes back to.
  ManagerStates states;
  // The maximise is the one the program was started with (Windows' show
  // command): the window keeps it.
  bool maximizeAskedFor = false;
  bool operator==(const WindowPlace&) const = default;
};

class FormHost {
 public:
  virtual ~FormHost() = default;

  // The height of a line of text in the window's font as this screen draws
  // it (12 at 96 pixels per inch): the form builds the window at this
  // height over 12. Asked once, as the form is built.
  virtual int textHeight() const { return kDesignTextHeight; }

  // Edit fields.
  virtual std::u16string fieldText(std::string_view edit) const = 0;
  // Replaces the whole text, when it differs (an equal text keeps caret,
  // selection and undo steps).
  virtual void setFieldText(std::string_view edit, std::u16string_view text) = 0;
  // Selects [start, end) and scrolls the field to show the caret at `end`;
  // an empty range puts the caret there.
  virtual void selectText(std::string_view edit, TextRange range) = 0;
  // The number of characters that typing may bring the text to; 0: no
  // limit. The program's own texts are never cut by it.
  virtual void setTypingLimit(std::string_view edit, int characters) = 0;
  // The field takes `text` as if it was typed at its caret: in place of
  // the selection, within the typing limit, a step that undo takes back.
  virtual void typeText(std::string_view edit, std::u16string_view text) = 0;

  // Controls. Hiding a control that holds the keyboard focus, or holds the
  // control that does, leaves the window's focus on no control: the form
  // gives it to one at once.
  virtual void setShown(std::string_view control, bool shown) = 0;
  // Whether Tab stops at the control, for screen readers and the toolkit's
  // own focus rules; the form decides where Tab goes.
  virtual void setTabStop(std::string_view control, bool on) = 0;
  // Left, top, width and height relative to the parent's client area.
  virtual void setBounds(std::string_view control, const Bounds& bounds) = 0;
  // The control with the keyboard focus, or that gets it back when the
  // window is active again; "" when no control of the window has it.
  virtual std::string_view focusedControl() const = 0;
  virtual void setFocus(std::string_view control) = 0;

  // Lists (the history band): rows of text, at most one selected. A row's
  // text is also what a screen reader says of it.
  virtual void setListRows(std::string_view list, const std::vector<std::u16string>& rows) = 0;
  virtual void insertListRow(std::string_view list, int index, std::u16string_view text) = 0;
  virtual void removeListRow(std::string_view list, int index) = 0;
  // The selected row, also one the user clicked; -1: none.
  virtual int listSelection(std::string_view list) const = 0;
  // Selects the row (-1: none) and scrolls the list to show it.
  virtual void selectListRow(std::string_view list, int index) = 0;

  // The window. A size given here is the client size: the host gives the
  // window that size and reports it back through TForm1::resized before it
  // returns, so that the layout runs inside the step that changed it.
  virtual void setClientSize(WindowSize size) = 0;
  // New limits (client sizes; 0: no limit) with the size within them that
  // the window takes at the same time: the size changes at most once, and
  // is reported as setClientSize reports it. The limits go to the window
  // manager too, which may ignore them; the form takes back such a size
  // when it is reported.
  virtual void applySizeLimits(const SizeLimitValues& limits, WindowSize size) = 0;
  // Places the outer frame's top left corner, in screen pixels.
  virtual void moveTo(int left, int top) = 0;
  virtual WindowPlace windowPlace() const = 0;
  // The work area of every screen (the screen less its task bars).
  virtual std::vector<ScreenRect> workAreas() const = 0;
  // Asks the window manager to take back a maximise (in one direction or
  // both) or full screen: the window has no maximise box.
  virtual void takeBackMaximize(ManagerStates states) = 0;
  virtual void setStayOnTop(bool on) = 0;

  // The popup menu pop1.
  virtual void setMenuChecked(std::string_view item, bool on) = 0;
  // Opens pop1 at `at`, or at the top left corner of `carrier` when the
  // keyboard's menu key asked; the host reports the chosen item through
  // TForm1::chooseMenuItem.
  virtual void openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) = 0;

  // The error box: modal over the window, the error icon and one OK button;
  // returns when the user has closed it. The window that was active gets
  // the keyboard back, with the focus where it was.
  virtual ErrorBoxMetrics errorBoxMetrics() const = 0;
  virtual void showErrorBox(const ErrorBox& box) = 0;

  virtual void copyToClipboard(std::u16string_view text) = 0;
  // How this system ends a line of text on the clipboard.
  virtual std::u16string_view clipboardLineBreak() const { return u"\n"; }

  // The application title, the error box's caption: applicationTitle
  // (error_box_text.h) of the executable's path, in this system's lower case.
  virtual std::string applicationTitle() const = 0;
  // How this system reads a memory text that is no UTF-8 (memory_text.h):
  // Windows reads it in the ANSI code page; none elsewhere.
  virtual AnsiCharacterDecoder ansiDecoder() const { return nullptr; }

  // Screen readers: gives them `text` to speak once, now (announcements.h).
  // The form calls it only after the fields show what it tells.
  virtual void announce(std::u16string_view text) = 0;
  // The window draws in this look from now on (window_look.h): the light
  // look and high contrast with the system's own colours, the dark look
  // with kDarkPalette. Asked once the settings are read, and again when
  // the look changes.
  virtual void applyLook(WindowLook look) = 0;

  // The window goes and the program's loop ends.
  virtual void closeWindow() = 0;
};

}  // namespace tallyvon
