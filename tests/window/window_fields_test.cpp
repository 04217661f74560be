// The edit fields as the user meets them: the typing limit that an
// evaluation gives, what is selected when a field is entered by the
// keyboard, what a double-click selects and the copy key copies, Enter and
// the line feed, and the decimal separator that follows a change of the
// desktop's locale.

#include <locale.h>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "engine/decimal_separator.h"
#include "tests/window/window_fixture.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

TEST_F(WindowTest, TypingLimitStopsTypingButNeverCutsAText) {
  QtWindow& form = open(bothViews());
  // l1 is read-only, so its limit is seen on an edit of the same kind.
  LineEdit& edit = *form.edit("s1");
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
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("2/3");
  click(form.button("bAns"));
  focus(form.edit("e1"));
  QTest::keyClick(form.edit("e1"), Qt::Key_Tab);
  ASSERT_EQ(focused(), "l1");
  EXPECT_FALSE(form.edit("l1")->hasSelectedText());
  QTest::keyClick(form.edit("l1"), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focused(), "e1");
  EXPECT_EQ(form.edit("e1")->selectedText(), "2/3");
}

// A point inside the character at `index` of the field, in the window's
// coordinates: just right of the caret position before it.
QPoint insideCharacter(QtWindow& form, LineEdit* edit, int index) {
  const int caret = edit->cursorPosition();
  edit->setCursorPosition(index);
  const QRect before = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  edit->setCursorPosition(caret);
  return edit->mapTo(&form, QPoint(before.center().x() + 2, before.center().y()));
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

void copyKey(QtWindow& form) {
  QTest::keyClick(form.windowHandle(), Qt::Key_C, Qt::ControlModifier);
}

// Gives the field its text: the result of evaluating `line`, or else `text`.
void fillField(QtWindow& form, LineEdit* field, const char* line, const char* text) {
  if (*line != 0) {
    form.edit("e1")->setText(line);
    click(form.button("bAns"));
  } else {
    field->setText(text);
  }
}

struct DoubleClickCase {
  const char* name;
  const char* field;
  const char* line;  // evaluated first, when not empty
  const char* text;  // else the field's text
  int index;         // the character double-clicked
  const char* selected;
};

void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }

class DoubleClickTest : public WindowTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, SelectsTheWholeRunOfNonBlankCharactersAndCopiesIt) {
  const DoubleClickCase& c = GetParam();
  QtWindow& form = open(bothViews());
  auto* field = static_cast<LineEdit*>(form.control(c.field));
  fillField(form, field, c.line, c.text);
  const QString text = field->text();
  const QString input = form.edit("e1")->text();
  QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                     insideCharacter(form, field, c.index));
  ASSERT_EQ(focused(), c.field);
  EXPECT_EQ(field->selectedText(), c.selected);
  QGuiApplication::clipboard()->setText("before");
  copyKey(form);
  EXPECT_EQ(clipboardText(), c.selected);
  EXPECT_EQ(field->text(), text);
  EXPECT_EQ(form.edit("e1")->text(), input);
  EXPECT_TRUE(boxes_.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, DoubleClickTest,
    ::testing::Values(
        DoubleClickCase{"ResultAfterThePoint", "l1", "2/3", "", 4, "0.666666666666667"},
        DoubleClickCase{"ResultOnTheSign",     "l1", "1-3", "", 0, "-2"},
        DoubleClickCase{"ResultOnTheDigit",    "l1", "1-3", "", 1, "-2"},
        DoubleClickCase{"ResultWithExponent",  "l1", "99999999999*99999999999", "", 3,
                        "9.9999999998E21"},
        DoubleClickCase{"InputLine",           "e1", "", "0.5-0.25*4", 3, "0.5-0.25*4"},
        DoubleClickCase{"SlotSecondWord",      "s2", "", "12.5 E-3x", 7, "E-3x"},
        DoubleClickCase{"SlotFirstWord",       "s3", "", "-1.5E-7 memo", 5, "-1.5E-7"},
        DoubleClickCase{"SlotMiddleWord",      "s1", "", "12 3+45 6", 5, "3+45"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct CopyKeyCase {
  const char* name;
  const char* field;
  const char* line;  // evaluated first, when not empty
  const char* text;  // else the field's text
  const char* copied;
};

void PrintTo(const CopyKeyCase& c, std::ostream* out) { *out << c.name; }

class CopyKeyTest : public WindowTest, public ::testing::WithParamInterface<CopyKeyCase> {};

// With nothing selected, only the result field copies: its whole text. The
// key's character 3 still reaches the character handler, and no text
// changes.
TEST_P(CopyKeyTest, WithoutASelection) {
  const CopyKeyCase& c = GetParam();
  QtWindow& form = open(bothViews());
  auto* field = static_cast<LineEdit*>(form.control(c.field));
  fillField(form, field, c.line, c.text);
  const QString input = form.edit("e1")->text();
  const QString result = form.edit("l1")->text();
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, insideCharacter(form, field, 1));
  ASSERT_EQ(focused(), c.field);
  ASSERT_FALSE(field->hasSelectedText());
  QGuiApplication::clipboard()->setText("before");
  copyKey(form);
  EXPECT_EQ(clipboardText(), c.copied);
  EXPECT_EQ(form.edit("e1")->text(), input);
  EXPECT_EQ(form.edit("l1")->text(), result);
  EXPECT_FALSE(field->hasSelectedText());
  QTest::keyClick(form.windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(clipboardText(), c.copied);
  EXPECT_TRUE(boxes_.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, CopyKeyTest,
    ::testing::Values(
        CopyKeyCase{"ResultField",      "l1", "2/3", "", "0.666666666666667"},
        CopyKeyCase{"EmptyResultField", "l1", "",    "", "before"},
        CopyKeyCase{"InputLine",        "e1", "",    "1+2", "before"},
        CopyKeyCase{"Slot",             "s1", "",    "12.5", "before"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(WindowTest, EnterEvaluatesALineFeedDoesNot) {
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("4*2");
  focus(form.edit("e1"));
  QTest::keyClick(form.edit("e1"), Qt::Key_J, Qt::ControlModifier);  // character 10
  EXPECT_EQ(form.edit("l1")->text(), "");
  QTest::keyClick(form.edit("e1"), Qt::Key_Return);  // character 13
  EXPECT_EQ(form.edit("l1")->text(), "8");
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
  QtWindow& form = open(bothViews());
  ::setenv("LC_ALL", "C", 1);
  announceLocaleChange();
  form.edit("e1")->setText("10/4");
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->text(), "2.5");

  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  announceLocaleChange();
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->text(), "2,5");
  // A number with a point no longer converts.
  form.edit("e1")->setText("1.5+1");
  click(form.button("bAns"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QString::fromUtf8("'1.5' は浮動小数点数ではありません."));
  // The point key follows the separator: it appends the comma, and the line
  // it builds evaluates.
  form.edit("e1")->setText("");
  for (QPushButton* key : {form.button("bb1"), form.button("bbDot"), form.button("bb5"),
                           form.button("bbPlus"), form.button("bb1"), form.button("bAns")})
    click(key);
  EXPECT_EQ(form.edit("e1")->text(), "1,5+1");
  EXPECT_EQ(form.edit("l1")->text(), "2,5");
  EXPECT_EQ(boxes_.size(), 1u);
  // So does the numeric keypad's decimal key, which the layout gives a point.
  form.edit("e1")->setText("2");
  focus(form.edit("e1"));
  form.edit("e1")->end(false);
  QTest::keyClick(form.edit("e1"), Qt::Key_Period, Qt::KeypadModifier);
  EXPECT_EQ(form.edit("e1")->text(), "2,");
}

// The numeric keypad's decimal key types the separator in use, here the
// point, whatever the layout gives it: a point, German layouts' keypad
// comma (KP_Separator), or a plain comma (xkeyboard-config's kpdl:commaoss),
// which Qt reports as the main block's comma key and only the key's place
// tells apart. The main block's comma stays a comma; with Num Lock off the
// key deletes.
TEST_F(WindowTest, KeypadDecimalKeyTypesThePointWhateverTheLayoutGivesIt) {
  const char before = decimalSeparator();
  setDecimalSeparator('.');
  QtWindow& form = open();
  LineEdit* line = form.edit("e1");
  focus(line);
  constexpr quint32 kKeypadDecimal = 91, kMainComma = 59;                       // XKB keycodes
  constexpr quint32 kKpDecimal = 0xFFAE, kKpSeparator = 0xFFAC, kComma = 0x2C;  // keysyms
  struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 keycode, keysym;
    const char* text;
    const char* line;  // after the press, from "12"
  };
  const Press presses[] = {
      {Qt::Key_Period, Qt::KeypadModifier, kKeypadDecimal, kKpDecimal, ".", "12."},
      {Qt::Key_Comma, Qt::KeypadModifier, kKeypadDecimal, kKpSeparator, ",", "12."},
      {Qt::Key_Comma, Qt::NoModifier, kKeypadDecimal, kComma, ",", "12."},
      {Qt::Key_Comma, Qt::NoModifier, kMainComma, kComma, ",", "12,"},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.line);
    line->setText("12");
    line->end(false);
    QKeyEvent press(QEvent::KeyPress, p.key, p.modifiers, p.keycode, p.keysym, 0,
                    QString::fromLatin1(p.text));
    QApplication::sendEvent(line, &press);
    EXPECT_EQ(line->text(), p.line);
  }
  line->setText("12");
  line->home(false);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::KeypadModifier, kKeypadDecimal, 0xFF9F, 0);
  QApplication::sendEvent(line, &del);
  EXPECT_EQ(line->text(), "2");
  setDecimalSeparator(before);
}

}  // namespace
}  // namespace tallyvon
