#pragma once
// Only a press of the left mouse button moves the keyboard focus. A
// right-click on a key opens the popup menu and a middle-click pastes into a
// field, and the focus stays where it was, so that the next key still goes
// to the control the user was typing in.
//
// Qt gives the focus to a control with click focus on a press of any
// button, before the control or an event filter on it sees the press. So
// the press is caught where it first arrives, at the top-level window, and
// delivered there with the click focus of every control switched off.

#include <QObject>
#include <Qt>

class QWidget;

namespace tallyvon {

// Whether a press of `button` may give the focus to the control under it.
// LeftButton -> true; RightButton, MiddleButton, BackButton -> false
constexpr bool pressMovesFocus(Qt::MouseButton button) { return button == Qt::LeftButton; }

class LeftButtonFocus : public QObject {
 public:
  // Keeps the focus of `window` (a top-level widget) on presses of other
  // buttons; a child of `window`, it lives as long as the window.
  explicit LeftButtonFocus(QWidget* window);
  ~LeftButtonFocus() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool delivering_ = false;
};

}  // namespace tallyvon
