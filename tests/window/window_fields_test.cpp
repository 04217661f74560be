// The edit fields as the user meets them: the typing limit that an
// evaluation gives, what is selected when a field is entered by the
// keyboard, Enter and the line feed, and the decimal separator that follows
// a change of the desktop's locale.

#include <locale.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <string>

#include "engine/decimal_separator.h"
#include "tests/window/window_fixture.h"
#include "window/line_edit.h"

namespace tallyvon {
namespace {

void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

TEST_F(WindowTest, TypingLimitStopsTypingButNeverCutsAText) {
  TForm1& form = open(bothViews());
  // l1 is read-only, so its limit is seen on an edit of the same kind.
  LineEdit& edit = *form.s1;
  edit.setTypingLimit(3);
  focus(&edit);
  QTest::keyClicks(&edit, "12345");
  EXPECT_EQ(edit.text(), "123");
  // Typing over a selection counts what the selection leaves.
  edit.selectAll();
  QTest::keyClicks(&edit, "98");
  EXPECT_EQ(edit.text(), "98");
  // A text that the program writes stays whole; it only stops more typing.
  edit.setText("1234567");
  edit.end(false);
  QTest::keyClicks(&edit, "8");
  EXPECT_EQ(edit.text(), "1234567");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "123456");
}

TEST_F(WindowTest, ResultFieldEnteredByTabSelectsNothingTheInputLineSelectsAll) {
  TForm1& form = open(bothViews());
  form.e1->setText("2/3");
  click(form.bAns);
  focus(form.e1);
  QTest::keyClick(form.e1, Qt::Key_Tab);
  ASSERT_EQ(focused(), "l1");
  EXPECT_FALSE(form.l1->hasSelectedText());
  QTest::keyClick(form.l1, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focused(), "e1");
  EXPECT_EQ(form.e1->selectedText(), "2/3");
}

TEST_F(WindowTest, EnterEvaluatesALineFeedDoesNot) {
  TForm1& form = open(bothViews());
  form.e1->setText("4*2");
  focus(form.e1);
  QTest::keyClick(form.e1, Qt::Key_J, Qt::ControlModifier);  // character 10
  EXPECT_EQ(form.l1->text(), "");
  QTest::keyClick(form.e1, Qt::Key_Return);  // character 13
  EXPECT_EQ(form.l1->text(), "8");
}

// The desktop's locale changes while the window is open: the separator is
// read again, as at start.
class LocaleChangeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const char* all = std::getenv("LC_ALL");
    hadAll_ = all != nullptr;
    if (hadAll_) all_ = all;
    separator_ = decimalSeparator();
  }
  void TearDown() override {
    if (hadAll_) {
      ::setenv("LC_ALL", all_.c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
    setDecimalSeparator(separator_);
    WindowTest::TearDown();
  }
  static void announceLocaleChange() {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
  }

 private:
  bool hadAll_ = false;
  std::string all_;
  char separator_ = '.';
};

TEST_F(LocaleChangeTest, ResultFollowsTheNewDecimalSeparator) {
  locale_t german = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (german == static_cast<locale_t>(0)) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/deps generates it)";
  }
  ::freelocale(german);
  TForm1& form = open(bothViews());
  ::setenv("LC_ALL", "C", 1);
  announceLocaleChange();
  form.e1->setText("10/4");
  click(form.bAns);
  EXPECT_EQ(form.l1->text(), "2.5");

  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  announceLocaleChange();
  click(form.bAns);
  EXPECT_EQ(form.l1->text(), "2,5");
  // A number with a point no longer converts.
  form.e1->setText("1.5+1");
  click(form.bAns);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf8("'1.5' は浮動小数点数ではありません."));
  // The point key follows the separator: it appends the comma.
  form.e1->setText("");
  for (QPushButton* key : {form.bb1, form.bbDot, form.bb5}) click(key);
  EXPECT_EQ(form.e1->text(), "1,5");
}

}  // namespace
}  // namespace tallyvon
