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
  TForm1& form = open(bothViews());
  click(form.bb1);
  click(form.bbPlus);
  click(form.bb2);
  EXPECT_EQ(form.e1->text(), "1+2");
  focus(form.e1);
  QTest::keyClick(form.e1, Qt::Key_Return);
  EXPECT_EQ(form.l1->text(), "3");
  click(form.bs1a);
  EXPECT_EQ(form.s1->text(), "3");
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  const std::vector<std::string> lines = settingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory1=3"), lines.end());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(WindowTest, KeypadKeysEditingKeysAndMemoryButtons) {
  TForm1& form = open(bothViews());
  for (QPushButton* key :
       {form.bb1, form.bbDot, form.bb5, form.bbMalt, form.bb00, form.bb9, form.bbMinu, form.bb0,
        form.bbDivi, form.bb3, form.bb4, form.bb6, form.bb7, form.bb8, form.bb2}) {
    click(key);
  }
  EXPECT_EQ(form.e1->text(), "1.5*009-0/346782");
  click(form.bBack);
  EXPECT_EQ(form.e1->text(), "1.5*009-0/34678");
  click(form.bCrear);
  EXPECT_EQ(form.e1->text(), "");
  EXPECT_EQ(form.l1->text(), "");

  form.s2->setText("12.5");
  form.e1->setText("3*");
  click(form.bs2b);
  EXPECT_EQ(form.e1->text(), "3*12.5");
  click(form.bAns);
  EXPECT_EQ(form.l1->text(), "37.5");
  click(form.bs3a);
  EXPECT_EQ(form.s3->text(), "37.5");
  click(form.bs2c);
  EXPECT_EQ(form.s2->text(), "");
  click(form.bs1a);
  click(form.bs1c);
  EXPECT_EQ(form.s1->text(), "");
}

TEST_F(WindowTest, EnterInTheResultFieldEvaluatesTheInputLine) {
  TForm1& form = open();  // the keypad is hidden: Enter still evaluates
  form.e1->setText("4*2");
  focus(form.l1);
  QTest::keyClick(form.l1, Qt::Key_Return);
  EXPECT_EQ(form.l1->text(), "8");
}

TEST_F(WindowTest, EvaluationSetsTheResultFieldsTypingLimitFromItsWidth) {
  TForm1& form = open(bothViews());
  ASSERT_EQ(form.l1->width(), 69);
  form.e1->setText("1+2");
  click(form.bAns);
  EXPECT_EQ(form.l1->typingLimit(), 10);  // 69 / 7 = 9.86
  // The limit never cuts a result that is written.
  form.e1->setText("2/3");
  click(form.bAns);
  EXPECT_EQ(form.l1->text(), "0.666666666666667");
}

TEST_F(WindowTest, DivisionByZeroShowsTheErrorBoxAndKeepsTheShortenedLine) {
  TForm1& form = open(bothViews());
  form.e1->setText("7");
  click(form.bAns);
  form.e1->setText("1/0+");
  focus(form.e1);
  QTest::keyClick(form.e1, Qt::Key_Return);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf8("0 による浮動小数点数除算."));
  EXPECT_EQ(boxes_[0].caption, applicationTitle(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(boxes_[0].caption, "tallyvon_window_tests");
  EXPECT_EQ(form.e1->text(), "1/0");
  EXPECT_EQ(form.l1->text(), "7");
  // The program goes on.
  click(form.bBack);
  click(form.bb2);
  click(form.bAns);
  EXPECT_EQ(form.l1->text(), "0.5");
}

TEST_F(WindowTest, ConversionErrorMessageEndsInAQuoteAndGetsAPoint) {
  TForm1& form = open(bothViews());
  form.e1->setText("1.2.3+1");
  click(form.bAns);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf8("'1.2.3' は浮動小数点数ではありません."));
}

}  // namespace
}  // namespace tallyvon
