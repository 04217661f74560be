// The view switches of the popup menu (stay-on-top, keypad, memory) and the
// size limits that go with them.

#include <QAction>
#include <QPushButton>
#include <QWindow>

#include "window/panel.h"
#include "window/tform1.h"
#include "window/view_modes.h"

namespace tallyvon {

void TForm1::setStayOnTop(bool on) {
  const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags == windowFlags()) return;
  // Re-applied to the existing native window, so that the window keeps its
  // place and stays shown (setWindowFlags would re-create and hide it).
  overrideWindowFlags(flags);
  if (QWindow* handle = windowHandle()) handle->setFlags(flags);
}

void TForm1::setTabStop(QWidget* widget, bool on) {
  widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm1::hideControl(QWidget* control) {
  // Qt would move the focus off a hidden control to the next one in the tab
  // order, often the input line, where a second Ctrl+M then evaluates. The
  // focus stays with the window instead, where keys act on nothing.
  QWidget* focused = focusWidget();
  if (focused != nullptr && (focused == control || control->isAncestorOf(focused))) {
    focused->clearFocus();
  }
  control->hide();
}

void TForm1::keepNormalState() {
  // The window has no maximise box, but a window manager may offer to
  // maximise it all the same (openbox does in its window menu and on a
  // double-click of the title bar). It goes back at once to its normal size
  // and place; a minimised window stays minimised.
  const Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (windowState() & refused) setWindowState(windowState() & ~refused);
}

void TForm1::popFrontClick(QObject*) {
  if (popFront->isChecked()) {
    setStayOnTop(false);
    popFront->setChecked(false);
  } else {
    setStayOnTop(true);
    popFront->setChecked(true);
  }
}

void TForm1::popKeyClick(QObject*) {
  if (popKey->isChecked()) {
    popKey->setChecked(false);
    sizeLimits_.requestSize({width(), kTopRowClientHeight});
    setTabStop(bAns, false);
    setTabStop(bCrear, false);
    sizeLimits_.setMinWidth(kMinClientWidthTopRow);
    sizeLimits_.setMaxHeight(kTopRowClientHeight);
    sizeLimits_.setMinHeight(kTopRowClientHeight);
  } else {
    popKey->setChecked(true);
    sizeLimits_.requestSize({width(), kKeypadClientHeight});
    setTabStop(bAns, true);
    setTabStop(bCrear, true);
    sizeLimits_.setMaxHeight(kKeypadClientHeight);
    sizeLimits_.setMinHeight(kKeypadClientHeight);
    sizeLimits_.setMinWidth(popMem->isChecked() ? kMinClientWidthBothViews : kMinClientWidthKeypad);
  }
}

void TForm1::popMemClick(QObject*) {
  if (popMem->isChecked()) {
    hideControl(p2);
    hideControl(Pbar);
    popMem->setChecked(false);
    if (popKey->isChecked()) sizeLimits_.setMinWidth(kMinClientWidthKeypad);
  } else {
    p2->show();
    Pbar->show();
    popMem->setChecked(true);
    if (popKey->isChecked()) sizeLimits_.setMinWidth(kMinClientWidthBothViews);
  }
  applyLayout(panelLayout(layoutInputs()));
}

// ---------------------------------------------------------------------------
// Size limits

WindowSize TForm1::windowSize() const { return {width(), height()}; }

void TForm1::applyLimits(const SizeLimitValues& limits, WindowSize size) {
  // Qt would resize the window on its own as each bound is set; widen the
  // bounds first, take the size, then narrow them, so that the size changes
  // once and is reported once.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resizeWindow(size);
  setMaximumSize(limits.maxWidth > 0 ? limits.maxWidth : QWIDGETSIZE_MAX,
                 limits.maxHeight > 0 ? limits.maxHeight : QWIDGETSIZE_MAX);
  setMinimumSize(limits.minWidth, limits.minHeight);
}

void TForm1::resizeWindow(WindowSize size) {
  if (size == windowSize()) return;
  resize(size.width, size.height);
  // A shown window reports the new size at once (resizeEvent); a hidden one
  // only when it is shown, so it is reported here.
  if (!isVisible()) reportResize();
}

}  // namespace tallyvon
