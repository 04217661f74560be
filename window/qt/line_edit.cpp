#include "window/qt/line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <limits>

#include "window/form/edit_field_rules.h"
#include "window/form/key_routing.h"
#include "window/form/tform1.h"
#include "window/qt/focus_frame.h"
#include "window/qt/pasted_line.h"
#include "window/qt/physical_keys.h"
#include "window/qt/qt_keys.h"

namespace tallyvon {

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
  // QLineEdit cuts texts at its maximum length; the calculator's texts have
  // no limit of their own.
  setMaxLength(std::numeric_limits<int>::max());
  // Like QLineEdit's own caret, the read-only one is shown at once when it
  // moves, and blinks from there.
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
    if (hasFocus() && isReadOnly()) restartCaretBlink();
  });
}

void LineEdit::focusInEvent(QFocusEvent* event) {
  const int caret = cursorPosition();
  const bool selected = hasSelectedText();
  QLineEdit::focusInEvent(event);
  // QLineEdit selects the whole text when Qt itself moves the focus by a
  // key; the form selects what it selects (a framed field entered by the
  // keyboard).
  if (!selected && hasSelectedText()) {
    deselect();
    setCursorPosition(caret);
  }
  if (isReadOnly()) restartCaretBlink();
}

namespace {

FocusLoss focusLossOf(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::ActiveWindowFocusReason: return FocusLoss::kWindowDeactivated;
    case Qt::PopupFocusReason: return FocusLoss::kPopupOpened;
    default: return FocusLoss::kToAnotherControl;
  }
}

}  // namespace

void LineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (form_ != nullptr) form_->focusLost(name_, focusLossOf(event->reason()));
  caretBlink_.stop();
  caretOn_ = false;
  update();
}

void LineEdit::restartCaretBlink() {
  caretOn_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (flashTime > 0) {
    caretBlink_.start(flashTime / 2, this);
  } else {
    caretBlink_.stop();
  }
  update();
}

void LineEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() != caretBlink_.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  caretOn_ = !caretOn_;
  update();
}

void LineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  // The focus frame on the field's edge, inside the frame where it has one.
  const int inset =
      hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  drawFocusFrame(painter, rect().adjusted(inset, inset, -inset, -inset), palette(), QPalette::Text);
  // QLineEdit draws no caret in a read-only field; this one draws it where
  // QLineEdit would, in the middle of its cursor rectangle.
  if (!isReadOnly() || !caretOn_) return;
  const QRect around = cursorRect();
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  painter.fillRect(
      QRect(around.left() + around.width() / 2, around.top(), qMax(width, 1), around.height() - 1),
      palette().color(QPalette::Text));
}

QAction* pasteItem(const QMenu& menu) {
  // Qt names the item in newer versions; its caption is always its own
  // translated "&Paste", followed by the shortcut after a tab.
  const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* item : menu.actions()) {
    if (item->objectName() == QLatin1String("edit-paste") ||
        item->text().section(u'\t', 0, 0) == caption) {
      return item;
    }
  }
  return nullptr;
}

void LineEdit::pasteLine(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString line = pastedLine(QGuiApplication::clipboard()->text(mode));
  if (!line.isEmpty() || hasSelectedText()) insert(line);
}

bool LineEdit::exceedsLimit(const QString& typed) const {
  return exceedsTypingLimit(typingLimit_, static_cast<std::size_t>(text().size()),
                            static_cast<std::size_t>(selectedText().size()),
                            static_cast<std::size_t>(typed.size()));
}

void LineEdit::typeText(const QString& typed) {
  if (isReadOnly() || exceedsLimit(typed)) return;
  insert(typed);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
    // As in QLineEdit: on X11, Ctrl+Shift+Insert pastes the selection.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    pasteLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  // The key by its place, as the window's shortcuts take it (physical_keys.h).
  const int key = virtualKeyOf(shortcutKey(event->key(), event->nativeScanCode()));
  switch (fieldKeyOf(key, keyModifiersOf(event->modifiers()))) {
    case FieldKey::kCopy:
      if (form_ == nullptr || !form_->copyKey(name_, hasSelectedText())) copy();
      event->accept();
      return;
    case FieldKey::kSelectAll:
      selectAll();
      event->accept();
      return;
    case FieldKey::kNone: break;
  }
  const QString typed = event->text();
  const bool inserts = !isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (inserts && exceedsLimit(typed)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection where the press put the caret.
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    pasteLine(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // QLineEdit selects a word that ends at ".", "-" or "E"; the selection is
  // then widened to the field's own rule, before the release copies it to
  // the X11 selection.
  QLineEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton || form_ == nullptr) return;
  form_->doubleClicked(name_,
                       static_cast<std::size_t>(cursorPositionAt(event->position().toPoint())));
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr) return;
  if (QAction* paste = pasteItem(*menu)) {
    disconnect(paste, nullptr, this, nullptr);
    connect(paste, &QAction::triggered, this, [this] { pasteLine(QClipboard::Clipboard); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace tallyvon
