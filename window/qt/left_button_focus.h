#pragma once
// Which mouse presses move the keyboard focus: the left button on any
// control, the right button only on an edit field (pressMovesFocus in
// edit_field_rules.h). A right-click on a key opens the popup menu and a
// middle-click pastes into a field, and the focus stays where it was, so
// that the next key still goes to the control the user was typing in; a
// right-click on a field gives it the focus before its menu opens, so that
// typing after the menu goes into that field.
//
// Qt gives the focus to a control with click focus on a press of any
// button, before the control or an event filter on it sees the press. So
// the press is caught where it first arrives, at the top-level window, and
// delivered there with the click focus of every control switched off when
// the rule says the press moves no focus.

#include <QObject>

class QWidget;

namespace tallyvon {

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
