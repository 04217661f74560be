// Qt's events turned into the form's: keys before any control sees them,
// right-clicks and the menu key, sizes, moves, state changes, close
// requests and the locale.

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

#include "engine/decimal_separator.h"
#include "window/qt/device_pixels.h"
#include "window/qt/physical_keys.h"
#include "window/qt/qt_keys.h"
#include "window/qt/qt_window.h"

namespace tallyvon {

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  // The window manager has done what it does as it first shows a window
  // (its moves come before the exposure): from here on, moves are the user's.
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    if (form_ && windowHandle()->isExposed()) form_->placedOnScreen();
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this || !form_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: return keyPressed(widget, static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
      return contextMenuAsked(widget, static_cast<QContextMenuEvent*>(event));
    default: return false;
  }
}

bool QtWindow::keyPressed(QWidget* target, QKeyEvent* event) {
  // Only the control that has the focus reports a key; one that it passes
  // on to its parent panel has been reported already.
  if (target->focusPolicy() == Qt::NoFocus) return false;
  // The numeric keypad's decimal key, whatever its layout types with it.
  const bool keypadDecimal = isKeypadDecimalKey(
      event->key(), event->modifiers().testFlag(Qt::KeypadModifier), event->nativeScanCode());
  const int key = keypadDecimal ? vk::kDecimal
                                : virtualKeyOf(shortcutKey(event->key(), event->nativeScanCode()));
  const KeyModifiers modifiers = keyModifiersOf(event->modifiers());
  if (form_->keyDown(key, modifiers)) return true;
  const std::string_view name = nameOf(target);
  if (edit(name) != nullptr) {
    if (std::optional<char32_t> typed =
            typedCharacter(key, modifiers, layoutCharacterOf(event->text()))) {
      form_->typed(name, *typed);
    }
  }
  return false;
}

bool QtWindow::contextMenuAsked(QWidget* target, QContextMenuEvent* event) {
  std::optional<ScreenPoint> at;
  if (event->reason() == QContextMenuEvent::Mouse) {
    const QPoint pixels = toScreenPoint(event->globalPos());
    at = ScreenPoint{pixels.x(), pixels.y()};
  }
  // The edit fields open their own menu; what opens nothing goes on to the
  // parent.
  return form_->contextMenu(nameOf(target), at) == ContextMenu::kPopupMenu;
}

bool QtWindow::focusNextPrevChild(bool next) {
  if (form_) form_->keyDown(vk::kTab, {.shift = !next});
  return true;
}

void QtWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ++resizeReports_;
  if (!form_) return;
  form_->resized(toPixels(size()));
  form_->placeChanged();
  reportFrameOnce();
}

void QtWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!form_) return;
  form_->placeChanged();
  reportFrameOnce();
}

void QtWindow::reportFrameOnce() {
  // The manager moves or sizes the window as it frames it; only then has
  // Qt read the frame's margins.
  if (frameReported_ || !isVisible() || frameGeometry() == geometry()) return;
  frameReported_ = true;
  form_->framed();
}

void QtWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) readDecimalSeparatorFromLocale();
  if (event->type() == QEvent::WindowStateChange && form_) form_->placeChanged();
  QWidget::changeEvent(event);
}

void QtWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (QWindow* native = windowHandle(); native != nullptr && !watchingExposure_) {
    native->installEventFilter(this);
    watchingExposure_ = true;
  }
}

void QtWindow::closeEvent(QCloseEvent* event) {
  // A failed save keeps the window open; a later close tries again.
  if (closingForForm_ || (form_ && form_->closeRequested())) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tallyvon
