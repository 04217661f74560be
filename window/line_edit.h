#pragma once
// A single-line edit whose texts are never cut: the program writes texts of
// any length, and a typing limit only stops the user from typing more.

#include <QLineEdit>

namespace tallyvon {

class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent = nullptr);

  // Whether the whole text is selected when the field is entered other than
  // by a mouse click (Tab, Shift+Tab, a shortcut). On by default.
  void setAutoSelect(bool on) { autoSelect_ = on; }

  // The number of characters that typing may bring the text to; 0: no limit.
  // Unlike QLineEdit's maximum length it never cuts a text that is set.
  void setTypingLimit(int characters) { typingLimit_ = characters; }
  int typingLimit() const { return typingLimit_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool autoSelect_ = true;
  int typingLimit_ = 0;
};

}  // namespace tallyvon
