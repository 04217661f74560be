// The window's own events: creating (settings load, then the saved views),
// closing (settings save), resizing (the proportional layout) and the locale.

#include <QAction>
#include <QCloseEvent>

#include "engine/decimal_separator.h"
#include "window/form/form_settings.h"
#include "window/qt/byte_text.h"
#include "window/qt/handler_edge.h"
#include "window/qt/line_edit.h"
#include "window/qt/panel.h"
#include "window/qt/tform1.h"

namespace tallyvon {

WindowSettings TForm1::currentSettings() const {
  WindowSettings values;
  // A window manager may have maximised the window against its wishes, in
  // one direction or both; the place and width from before are saved.
  const bool bothWays = isMaximized() || isFullScreen();
  const ManagerStates held = bothWays ? ManagerStates{true, true} : stateAccess_.read(this);
  const Placement saved = placement_.toSave({geometry().x(), geometry().y(), width()}, held);
  // Saved is the outer frame's place, as the frame is now.
  values.left = saved.left - (geometry().x() - x());
  values.top = saved.top - (geometry().y() - y());
  values.width = bothWays ? normalGeometry().width() : saved.width;
  values.onTop = popFront->isChecked();
  values.onKey = popKey->isChecked();
  values.onMem = popMem->isChecked();
  values.memory = {shownTextToBytes(s1->text()), shownTextToBytes(s2->text()),
                   shownTextToBytes(s3->text())};
  return values;
}

void TForm1::FormCreate(QObject*) { loadWindowSettings(*this, sizeLimits_, settingsPath_); }

void TForm1::setMemoryText(int slot, const std::string& bytes) {
  LineEdit* const fields[] = {s1, s2, s3};
  fields[slot]->writeText(bytesToShownText(bytes));
}

void TForm1::FormClose(QObject*) { saveWindowSettings(*this, settingsPath_); }

void TForm1::Close2Click(QObject*) { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (closeAction(endingSession_) == CloseAction::kCloseWithoutSaving) {
    event->accept();
    return;
  }
  // A failed save keeps the window open; a later close tries again.
  if (runAtHandlerEdge([this] { FormClose(this); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) readDecimalSeparatorFromLocale();
  if (event->type() == QEvent::WindowStateChange) keepNormalState();
  QWidget::changeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (built_) reportResize();
  if (built_) checkManagerStates();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (built_) checkManagerStates();
}

void TForm1::reportResize() {
  runAtHandlerEdge([this] { FormResize(this); });
}

void TForm1::applyLayout(const std::vector<LayoutAssignment>& assignments) {
  for (const LayoutAssignment& assignment : assignments) {
    QWidget* widget = controls_.at(assignment.control);
    QRect geometry = widget->geometry();
    if (assignment.field == GeometryField::kLeft) {
      geometry.moveLeft(assignment.value);
    } else {
      geometry.setWidth(assignment.value);
    }
    widget->setGeometry(geometry);
  }
}

void TForm1::FormResize(QObject*) { applyLayout(resizeLayout(layoutInputsOf(*this))); }

}  // namespace tallyvon
