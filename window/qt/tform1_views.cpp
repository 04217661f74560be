// The view switches of form/view_switches.h applied to the Qt window: the
// stay-on-top flag, shown controls, tab stops, and the size limits' host.

#include <QAction>
#include <QPushButton>
#include <QWindow>

#include "window/form/view_switches.h"
#include "window/qt/panel.h"
#include "window/qt/tform1.h"

namespace tallyvon {

void TForm1::setStayOnTop(bool on) {
  const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags == windowFlags()) return;
  // Re-applied to the existing native window, so that the window keeps its
  // place and stays shown (setWindowFlags would re-create and hide it).
  overrideWindowFlags(flags);
  if (QWindow* handle = windowHandle()) handle->setFlags(flags);
}

QAction* TForm1::viewItem(ViewOption option) const {
  switch (option) {
    case ViewOption::kStayOnTop: return popFront;
    case ViewOption::kKeypad: return popKey;
    case ViewOption::kMemory: return popMem;
  }
  return popFront;
}

bool TForm1::isChecked(ViewOption option) const { return viewItem(option)->isChecked(); }

void TForm1::setChecked(ViewOption option, bool on) { viewItem(option)->setChecked(on); }

void TForm1::setTabStop(std::string_view control, bool on) {
  controls_.at(control)->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm1::setShown(std::string_view control, bool shown) {
  if (shown) {
    controls_.at(control)->show();
  } else {
    hideControl(controls_.at(control));
  }
}

int TForm1::barWidth() const { return Pbar->width(); }

void TForm1::hideControl(QWidget* control) {
  // Qt would move the focus off a hidden control to the next one in the tab
  // order; the switch gives it to the input line instead (keepFocusInSight).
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

void TForm1::checkManagerStates() {
  // Qt reports a maximise in both directions as a state of its own, and
  // keepNormalState takes it back; one direction alone only the desktop
  // shows.
  const ManagerStates desktop = stateAccess_.read(this);
  const bool bothWays = isMaximized() || isFullScreen();
  // The client area's place: the frame's is not always known yet when a
  // move is reported.
  placement_.seen({geometry().x(), geometry().y(), width()},
                  bothWays ? ManagerStates{true, true} : desktop);
  if (desktop.any() && !bothWays) stateAccess_.undo(this, desktop);
}

void TForm1::popFrontClick(QObject*) { switchStayOnTop(*this); }

void TForm1::popKeyClick(QObject*) { switchKeypadView(*this, sizeLimits_); }

void TForm1::popMemClick(QObject*) { switchMemoryView(*this, sizeLimits_); }

// The size limits' host: what they need of the window.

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
