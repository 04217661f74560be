// What the form asks of the window, done with Qt: texts, visibility, tab
// stops, places, focus, the window's size and limits, stay-on-top, the
// menu's check marks, the clipboard and the close.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QWindow>

#include "window/qt/application_title.h"
#include "window/qt/error_box.h"
#include "window/qt/line_edit.h"
#include "window/qt/qt_window.h"

namespace tallyvon {

namespace {

QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::u16string QtWindow::fieldText(std::string_view name) const {
  const QString text = edit(name)->text();
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

void QtWindow::setFieldText(std::string_view name, std::u16string_view text) {
  LineEdit* field = edit(name);
  const QString shown = toQString(text);
  // An equal text keeps the caret and the undo steps.
  if (field->text() != shown) field->setText(shown);
}

void QtWindow::selectText(std::string_view name, TextRange range) {
  LineEdit* field = edit(name);
  if (range.start == range.end) {
    field->setCursorPosition(static_cast<int>(range.end));
  } else {
    field->setSelection(static_cast<int>(range.start), static_cast<int>(range.end - range.start));
  }
}

void QtWindow::setTypingLimit(std::string_view name, int characters) {
  edit(name)->setTypingLimit(characters);
}

void QtWindow::setShown(std::string_view name, bool shown) {
  if (shown) {
    control(name)->show();
  } else {
    hideControl(control(name));
  }
}

void QtWindow::hideControl(QWidget* target) {
  // Qt would move the focus off a hidden control to the next one in its
  // chain; the form gives it to a control of its choice instead.
  QWidget* focused = focusWidget();
  if (focused != nullptr && (focused == target || target->isAncestorOf(focused))) {
    focused->clearFocus();
  }
  target->hide();
}

void QtWindow::setTabStop(std::string_view name, bool on) {
  QWidget* widget = control(name);
  if (widget->focusPolicy() == Qt::NoFocus) return;
  widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void QtWindow::setBounds(std::string_view name, const Bounds& b) {
  control(name)->setGeometry(b.left, b.top, b.width, b.height);
}

std::string_view QtWindow::focusedControl() const { return nameOf(focusWidget()); }

void QtWindow::setFocus(std::string_view name) { control(name)->setFocus(Qt::OtherFocusReason); }

void QtWindow::setClientSize(WindowSize size) {
  const int reports = resizeReports_;
  if (size.width != width() || size.height != height()) resize(size.width, size.height);
  // A shown window reports its new size at once (resizeEvent); a hidden
  // one only when it is shown, so it is reported here.
  if (resizeReports_ == reports && form_) form_->resized(size);
}

void QtWindow::applySizeLimits(const SizeLimitValues& limits, WindowSize size) {
  // Qt would resize the window on its own as each bound is set; widen the
  // bounds first, take the size, then narrow them, so that the size changes
  // once and is reported once.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (size.width != width() || size.height != height()) setClientSize(size);
  setMaximumSize(limits.maxWidth > 0 ? limits.maxWidth : QWIDGETSIZE_MAX,
                 limits.maxHeight > 0 ? limits.maxHeight : QWIDGETSIZE_MAX);
  setMinimumSize(limits.minWidth, limits.minHeight);
}

WindowPlace QtWindow::windowPlace() const {
  const bool bothWays = isMaximized() || isFullScreen();
  return {geometry().x(), geometry().y(), x(), y(),
          bothWays ? ManagerStates{true, true} : stateAccess_.read(this)};
}

void QtWindow::takeBackMaximize(ManagerStates states) {
  // The window has no maximise box, but a window manager may offer to
  // maximise it all the same (openbox does in its window menu and on a
  // double-click of the title bar). Qt reports a maximise in both
  // directions as a state of its own; one direction alone only the desktop
  // shows. A minimised window stays minimised.
  const Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (windowState() & refused) {
    setWindowState(windowState() & ~refused);
  } else {
    stateAccess_.undo(this, states);
  }
}

void QtWindow::setStayOnTop(bool on) {
  const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags == windowFlags()) return;
  // Re-applied to the existing native window, so that the window keeps its
  // place and stays shown (setWindowFlags would re-create and hide it).
  overrideWindowFlags(flags);
  if (QWindow* handle = windowHandle()) handle->setFlags(flags);
}

void QtWindow::setMenuChecked(std::string_view item, bool on) { menuItem(item)->setChecked(on); }

void QtWindow::openPopupMenu(std::string_view carrier, std::optional<ScreenPoint> at) {
  // From the keyboard's menu key: at the top left corner of the carrier.
  popupMenu()->popup(at ? QPoint(at->x, at->y) : control(carrier)->mapToGlobal(QPoint(0, 0)));
}

ErrorBoxMetrics QtWindow::errorBoxMetrics() const { return measureErrorBox(this); }

void QtWindow::showErrorBox(const ErrorBox& box) { tallyvon::showErrorBox(box, this); }

void QtWindow::copyToClipboard(std::u16string_view text) {
  QGuiApplication::clipboard()->setText(toQString(text));
}

std::string QtWindow::applicationTitle() const { return runningApplicationTitle().toStdString(); }

void QtWindow::closeWindow() {
  closingForForm_ = true;
  close();
  closingForForm_ = false;
}

}  // namespace tallyvon
