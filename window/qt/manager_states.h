#pragma once
// The window manager's maximise states of a window as the desktop holds them
// (X11: the atoms _NET_WM_STATE_MAXIMIZED_HORZ and _VERT of _NET_WM_STATE,
// which Qt reports only when both are set), and the request to take them
// back. On other platforms, and without X11 support, there are none.

#include <QAbstractNativeEventFilter>
#include <functional>

#include "window/form/window_placement.h"

class QWidget;

namespace tallyvon {

ManagerStates readManagerStates(const QWidget* window);

// Asks the window manager to remove the states that are set in `states`.
void undoManagerStates(const QWidget* window, ManagerStates states);

// Calls `changed` after each change of the window's _NET_WM_STATE, from the
// event loop. Installed for as long as it lives.
class ManagerStateWatcher : public QAbstractNativeEventFilter {
 public:
  ManagerStateWatcher(QWidget* window, std::function<void()> changed);
  ~ManagerStateWatcher() override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QWidget* window_;
  std::function<void()> changed_;
};

}  // namespace tallyvon
