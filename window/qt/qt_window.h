#pragma once
// The calculator's window on Linux: a Qt 6 host of the form
// (window/form/tform1.h), which decides everything. What this window does
// itself, because only Qt can:
//   - makes a widget for every control (a list widget for the history) and
//     an action for every menu item of the form description, with their captions, fonts,
//     screen-reader names and descriptions and tooltips;
//   - turns Qt's events into the form's: key presses (by the physical key
//     for shortcuts, physical_keys.h), clicks, right-clicks and the menu
//     key, menu choices, sizes, moves, close requests, the session's end;
//   - keeps Qt from deciding on its own: its Tab order, its focus on
//     presses of other buttons than the left one (left_button_focus.h), its
//     check marks, its cutting of long texts (line_edit.h);
//   - tells the form the text height of its screen (the device pixel ratio
//     times 12) and converts the form's places and sizes, in the screen's
//     pixels, to Qt's device-independent ones and back (device_pixels.h);
//   - reads and undoes an X11 window manager's maximise in one direction
//     (manager_states.h), tells the form when the manager has framed the
//     window, and sets stay-on-top on the native window;
//   - draws the keyboard focus on keys and fields (focus_frame.h);
//   - shows the error box the form lays out, in a scroll area where needed;
//   - follows the user's locale for the decimal separator;
//   - speaks what the form announces (before Qt 6.8 as a changed
//     description of the focused control), and follows the desktop's dark
//     or light choice (desktop_scheme.h) in the look the form decides
//     (look.h).

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "window/form/form_host.h"
#include "window/form/tform1.h"

class QAction;
class QListView;
class QMenu;
class QPushButton;

namespace tallyvon {

class DesktopScheme;
class LineEdit;
class ManagerStateWatcher;

class QtWindow : public QWidget {
 public:
  // Builds the window and its form, whose create handler reads the settings
  // file at `settingsPath` and applies the saved place, width, views and
  // memory texts.
  explicit QtWindow(std::string settingsPath, QWidget* parent = nullptr);
  // The settings file beside the executable.
  explicit QtWindow(QWidget* parent = nullptr);
  ~QtWindow() override;

  TForm1& form() { return *form_; }
  const TForm1& form() const { return *form_; }

  // The widget of a control of the description (pop1 included), by name.
  QWidget* control(std::string_view name) const;
  LineEdit* edit(std::string_view name) const;
  QPushButton* button(std::string_view name) const;
  QListView* list(std::string_view name) const;
  QMenu* popupMenu() const;
  QAction* menuItem(std::string_view name) const;

  // How the window reads the window manager's maximise states and asks for
  // them to be taken back (X11 by default); tests put a desktop of their own.
  struct ManagerStateAccess {
    std::function<ManagerStates(const QWidget*)> read;
    std::function<void(const QWidget*, ManagerStates)> undo;
  };
  void setManagerStateAccess(ManagerStateAccess access) { stateAccess_ = std::move(access); }

  // Qt's device pixel ratio here, and the form's sizes, in the screen's
  // pixels, in Qt's own (device_pixels.h).
  qreal pixelRatio() const { return devicePixelRatio(); }
  QSize toLogical(WindowSize pixels) const;
  WindowSize toPixels(QSize logical) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Watches the native window, whose first exposure, after the window
  // manager's moves of the start, the form is told of.
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab, where Qt would walk its own chain: the form's.
  bool focusNextPrevChild(bool next) override;

 private:
  void buildControls();
  void buildPopupMenu();
  bool keyPressed(QWidget* target, QKeyEvent* event);
  // Tells the form once when a window manager has framed the shown window
  // (X11: reparented it and set _NET_FRAME_EXTENTS), which Qt then knows
  // in frameGeometry. A manager that adds no frame has nothing to tell.
  void reportFrameOnce();
  bool contextMenuAsked(QWidget* target, QContextMenuEvent* event);
  // The form's name of a widget of this window, or "".
  std::string_view nameOf(const QObject* widget) const;

  // What the form asks of this window, done in one place (qt_form_host.cpp).
  friend class QtFormHost;
  static std::unique_ptr<FormHost> makeHost(QtWindow& window);

  std::unordered_map<std::string_view, QWidget*> controls_;
  std::unordered_map<std::string_view, QAction*> menuItems_;
  std::unordered_map<const QObject*, std::string_view> names_;
  ManagerStateAccess stateAccess_;
  std::unique_ptr<ManagerStateWatcher> stateWatcher_;
  DesktopScheme* scheme_ = nullptr;  // a child of the window
  std::unique_ptr<FormHost> host_;
  std::unique_ptr<TForm1> form_;
  int resizeReports_ = 0;          // resizeEvents so far
  bool closingForForm_ = false;    // the form asked to close: no second question
  bool frameReported_ = false;     // the form knows the manager's frame
  bool watchingExposure_ = false;  // the native window's exposure is watched
};

}  // namespace tallyvon
