#include "window/qt/left_button_focus.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "window/form/edit_field_rules.h"

namespace tallyvon {

namespace {

// While one lives, no widget of a window takes the focus by a click; the
// focus policies come back as they were when it ends.
class ClickFocusSuspended {
 public:
  explicit ClickFocusSuspended(QWidget* window) {
    std::vector<QWidget*> widgets = {window};
    for (QWidget* child : window->findChildren<QWidget*>()) widgets.push_back(child);
    for (QWidget* widget : widgets) {
      const Qt::FocusPolicy policy = widget->focusPolicy();
      if (!(policy & Qt::ClickFocus)) continue;
      saved_.emplace_back(widget, policy);
      widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy & ~Qt::ClickFocus));
    }
  }
  ~ClickFocusSuspended() {
    for (const auto& [widget, policy] : saved_) {
      if (widget) widget->setFocusPolicy(policy);
    }
  }
  ClickFocusSuspended(const ClickFocusSuspended&) = delete;
  ClickFocusSuspended& operator=(const ClickFocusSuspended&) = delete;

 private:
  std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> saved_;
};

bool isPress(const QEvent* event) {
  return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

PressedButton pressedButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return PressedButton::kLeft;
    case Qt::RightButton: return PressedButton::kRight;
    case Qt::MiddleButton: return PressedButton::kMiddle;
    default: return PressedButton::kOther;
  }
}

// The kind of control under `at` (in the window's coordinates): the first
// control of the form description at or above the widget there.
PressedControl pressedControl(QWidget* window, QPoint at) {
  for (QWidget* widget = window->childAt(at); widget != nullptr && widget != window;
       widget = widget->parentWidget()) {
    if (auto kind = pressedControlOf(widget->objectName().toStdString())) return *kind;
  }
  return PressedControl::kOther;
}

}  // namespace

LeftButtonFocus::LeftButtonFocus(QWidget* window) : QObject(window), window_(window) {
  // On the application: the window's native window is made only when it is
  // first shown, and may be made again.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

LeftButtonFocus::~LeftButtonFocus() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool LeftButtonFocus::eventFilter(QObject* watched, QEvent* event) {
  if (delivering_ || !isPress(event) || watched != window_->windowHandle()) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  if (pressMovesFocus(pressedButton(press->button()),
                      pressedControl(window_, press->position().toPoint()))) {
    return false;
  }
  // The window delivers the press to the control under the mouse (and the
  // context menu event after it) while no control can take the focus.
  const ClickFocusSuspended suspended(window_);
  delivering_ = true;
  watched->event(event);
  delivering_ = false;
  return true;
}

}  // namespace tallyvon
