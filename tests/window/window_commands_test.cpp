// The calculator's commands through real clicks and keys on the window.

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "window/qt/application_title.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

TEST_F(WindowTest, TypicalRoadFromClicksToTheSavedMemory) {
  QtWindow& form = open(bothViews());
  click(form.button("bb1"));
  click(form.button("bbPlus"));
  click(form.button("bb2"));
  EXPECT_EQ(form.edit("e1")->text(), "1+2");
  focus(form.edit("e1"));
  QTest::keyClick(form.edit("e1"), Qt::Key_Return);
  EXPECT_EQ(form.edit("l1")->text(), "3");
  click(form.button("bs1a"));
  EXPECT_EQ(form.edit("s1")->text(), "3");
  // Closing hides the window but does not destroy it, as the fixture owns it, so it can still be
  // asked whether it is visible. The settings are read only after the close.
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  const std::vector<std::string> lines = settingsLines();
  // Looks for the complete line, so memory1=37 would not pass for memory1=3.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory1=3"), lines.end());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(WindowTest, KeypadKeysEditingKeysAndMemoryButtons) {
  QtWindow& form = open(bothViews());
  // The order of the clicks spells the expected line. Fifteen clicks give sixteen characters,
  // because bb00 adds two zeros at once.
  for (QPushButton* key :
       {form.button("bb1"), form.button("bbDot"), form.button("bb5"), form.button("bbMalt"),
        form.button("bb00"), form.button("bb9"), form.button("bbMinu"), form.button("bb0"),
        form.button("bbDivi"), form.button("bb3"), form.button("bb4"), form.button("bb6"),
        form.button("bb7"), form.button("bb8"), form.button("bb2")}) {
    click(key);
  }
  EXPECT_EQ(form.edit("e1")->text(), "1.5*009-0/346782");
  click(form.button("bBack"));
  EXPECT_EQ(form.edit("e1")->text(), "1.5*009-0/34678");
  click(form.button("bCrear"));
  EXPECT_EQ(form.edit("e1")->text(), "");
  EXPECT_EQ(form.edit("l1")->text(), "");

  // Sets the memory field directly, so the recall is tested without a store before it. The
  // recalled text is appended: 3* becomes 3*12.5, which gives 37.5.
  form.edit("s2")->setText("12.5");
  form.edit("e1")->setText("3*");
  click(form.button("bs2b"));
  EXPECT_EQ(form.edit("e1")->text(), "3*12.5");
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->text(), "37.5");
  click(form.button("bs3a"));
  EXPECT_EQ(form.edit("s3")->text(), "37.5");
  click(form.button("bs2c"));
  EXPECT_EQ(form.edit("s2")->text(), "");
  // The row is filled first, from the 37.5 still in l1, so that the clear has something to remove.
  click(form.button("bs1a"));
  click(form.button("bs1c"));
  EXPECT_EQ(form.edit("s1")->text(), "");
}

TEST_F(WindowTest, EnterInTheResultFieldEvaluatesTheInputLine) {
  QtWindow& form = open();  // the keypad is hidden: Enter still evaluates
  form.edit("e1")->setText("4*2");
  focus(form.edit("l1"));
  // Enter goes to l1 while the sum stands in e1, so the 8 can only come from the input line.
  QTest::keyClick(form.edit("l1"), Qt::Key_Return);
  EXPECT_EQ(form.edit("l1")->text(), "8");
}

TEST_F(WindowTest, EvaluationSetsTheResultFieldsTypingLimitFromItsWidth) {
  QtWindow& form = open(bothViews());
  // The expected limit rests on this width, so the test stops here if the layout gives another.
  // The quotient is rounded, not truncated: 9.86 gives 10, not 9.
  ASSERT_EQ(form.edit("l1")->width(), 69);
  form.edit("e1")->setText("1+2");
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->typingLimit(), 10);  // 69 / 7 = 9.86
  // The limit never cuts a result that is written.
  form.edit("e1")->setText("2/3");
  // The result has 17 characters, well over the limit of 10, and must still appear whole.
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->text(), "0.666666666666667");
}

TEST_F(WindowTest, DivisionByZeroShowsTheErrorBoxAndKeepsTheShortenedLine) {
  QtWindow& form = open(bothViews());
  // Leaves a 7 in the result field, so the later check can show that a failed evaluation does not
  // touch it.
  form.edit("e1")->setText("7");
  click(form.button("bAns"));
  // The trailing operator is dropped before the division fails, so the field keeps 1/0 and not
  // 1/0+.
  form.edit("e1")->setText("1/0+");
  focus(form.edit("e1"));
  QTest::keyClick(form.edit("e1"), Qt::Key_Return);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf8("0 による浮動小数点数除算."));
  EXPECT_EQ(boxes_[0].caption, applicationTitle(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(boxes_[0].caption, "tallyvon_window_tests");
  EXPECT_EQ(form.edit("e1")->text(), "1/0");
  EXPECT_EQ(form.edit("l1")->text(), "7");
  // The program goes on.
  click(form.button("bBack"));
  // The backspace has turned 1/0 into 1/, so this key makes it 1/2.
  click(form.button("bb2"));
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->text(), "0.5");
}

TEST_F(WindowTest, ConversionErrorMessageEndsInAQuoteAndGetsAPoint) {
  QtWindow& form = open(bothViews());
  // The number is read up to the operator, so the message quotes 1.2.3 and not the whole line.
  form.edit("e1")->setText("1.2.3+1");
  click(form.button("bAns"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf8("'1.2.3' は浮動小数点数ではありません."));
}

}  // namespace
}  // namespace tallyvon
