#include "window/line_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <limits>

namespace tallyvon {

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
  // QLineEdit cuts texts at its maximum length; the calculator's texts have
  // no limit of their own.
  setMaxLength(std::numeric_limits<int>::max());
}

void LineEdit::writeText(const QString& text) {
  if (this->text() != text) setText(text);
  if (showsWrittenTextFromStart_) setCursorPosition(0);
}

void LineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!autoSelect_ && hasSelectedText()) deselect();
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool inserts = !isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (inserts && typingLimit_ > 0 &&
      text().size() - selectedText().size() + typed.size() > typingLimit_) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace tallyvon
