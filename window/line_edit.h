#pragma once
// A single-line edit whose texts are never cut: the program writes texts of
// any length, and a typing limit only stops the user from typing more. A
// paste (Ctrl+V, Shift+Insert, the edit menu, the middle button) takes the
// pasted text up to its first line break. A read-only field shows its caret
// while it has the focus, as an editable one does, so that the user sees
// where the focus is.

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>

class QAction;
class QMenu;

namespace tallyvon {

class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent = nullptr);

  // Whether the whole text is selected when the field is entered other than
  // by a mouse click (Tab, Shift+Tab, a shortcut). On by default.
  void setAutoSelect(bool on) { autoSelect_ = on; }

  // Whether a text that the program writes (writeText) is shown from its
  // first character. QLineEdit puts the caret at the end of a new text and
  // scrolls there, so a result longer than the field would show its last
  // digits and read as another number ("566666667" for 0.666666666666667).
  // Off by default: the input line keeps its caret at the end, where typing
  // goes on.
  void setShowsWrittenTextFromStart(bool on) { showsWrittenTextFromStart_ = on; }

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
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void restartCaretBlink();

  QBasicTimer caretBlink_;
  bool caretOn_ = false;  // the read-only caret's blink phase
  bool autoSelect_ = true;
  bool showsWrittenTextFromStart_ = false;
  int typingLimit_ = 0;
};

// The paste item of QLineEdit's standard context menu, or nullptr.
QAction* pasteItem(const QMenu& menu);

}  // namespace tallyvon
