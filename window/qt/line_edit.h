#pragma once
// A single-line edit whose texts are never cut: the program writes texts of
// any length, and a typing limit only stops the user from typing more. A
// paste (Ctrl+V, Shift+Insert, the edit menu, the middle button) takes the
// pasted text up to its first line break. A read-only field shows its caret
// while it has the focus, as an editable one does, so that the user sees
// where the focus is. A double-click selects a whole run of non-blank
// characters, so that a number with a point, a sign or an exponent is
// selected whole.

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>

#include "window/form/edit_field_rules.h"

class QAction;
class QMenu;

namespace tallyvon {

class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent = nullptr);

  // Whether the whole text is selected when the field is entered other than
  // by a mouse click (Tab, Shift+Tab, a shortcut). On by default.
  void setAutoSelect(bool on) { autoSelect_ = on; }

  // Which field of the window this is; its rules (edit_field_rules.h) decide
  // what a written text, the copy key and a loss of the focus do. An input
  // line by default.
  void setRole(FieldRole role) { role_ = role; }
  FieldRole role() const { return role_; }

  // The program replaces the whole text (unchanged texts are not set again,
  // so the input line keeps its caret and undo steps).
  void writeText(const QString& text);

  // The number of characters that typing may bring the text to; 0: no limit.
  // Unlike QLineEdit's maximum length it never cuts a text that is set.
  void setTypingLimit(int characters) { typingLimit_ = characters; }
  int typingLimit() const { return typingLimit_; }

  // Replaces the selection with the clipboard's text up to its first line
  // break; nothing in a read-only field.
  void pasteLine(QClipboard::Mode mode = QClipboard::Clipboard);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void restartCaretBlink();

  QBasicTimer caretBlink_;
  bool caretOn_ = false;  // the read-only caret's blink phase
  bool autoSelect_ = true;
  FieldRole role_ = FieldRole::kInputLine;
  int typingLimit_ = 0;
};

// The paste item of QLineEdit's standard context menu, or nullptr.
QAction* pasteItem(const QMenu& menu);

}  // namespace tallyvon
