#pragma once
// A single-line edit as the form's fields need it from Qt: its texts are
// never cut (the program writes texts of any length, and a typing limit
// only stops the user from typing more); a paste (Ctrl+V, Shift+Insert, the
// edit menu, the middle button) takes the pasted text up to its first line
// break, as a Windows edit does; a read-only field shows its caret while it
// has the focus, as an editable one does, and every field draws the focus
// frame (focus_frame.h) while it has the focus. The copy key, a double-click and
// a loss of the focus are the form's to decide (TForm1::copyKey,
// doubleClicked, focusLost).

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>
#include <string_view>

class QAction;
class QMenu;

namespace tallyvon {

class TForm1;

class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent = nullptr);

  // The form that decides for the field, and the field's name there.
  void attachTo(TForm1& form, std::string_view name) {
    form_ = &form;
    name_ = name;
  }

  // The number of characters that typing may bring the text to; 0: no limit.
  // Unlike QLineEdit's maximum length it never cuts a text that is set.
  void setTypingLimit(int characters) { typingLimit_ = characters; }
  int typingLimit() const { return typingLimit_; }

  // Replaces the selection with `text` as typing does: nothing in a
  // read-only field or past the typing limit.
  void typeText(const QString& text);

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
  // Whether typing `typed` in place of the selection would pass the typing
  // limit (exceedsTypingLimit).
  bool exceedsLimit(const QString& typed) const;

  QBasicTimer caretBlink_;
  bool caretOn_ = false;  // the read-only caret's blink phase
  int typingLimit_ = 0;
  TForm1* form_ = nullptr;
  std::string_view name_;
};

// The paste item of QLineEdit's standard context menu, or nullptr.
QAction* pasteItem(const QMenu& menu);

}  // namespace tallyvon
