// What the fields show: a text that the program writes into the result field
// or a memory slot is shown from its first character, however long it is,
// and so is the text of such a field that the focus leaves; the read-only
// result field shows its caret while it has the focus.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QtMath>

#include "tests/window/window_fixture.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

QImage picture(QWidget* widget) { return widget->grab().toImage(); }

// Whether `edit` shows `start` at its left edge: its picture, up to where
// `start` ends, equals the picture of the same field holding `start` alone
// (which fits, so nothing is scrolled).
bool showsAtTheLeftEdge(LineEdit* edit, const QString& start) {
  const QImage shown = picture(edit);
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  edit->setText(start);
  const QImage alone = picture(edit);
  edit->setText(text);
  edit->setCursorPosition(cursor);
  const int textLeft = edit->contentsRect().left() + edit->textMargins().left();
  const int width = textLeft + QFontMetrics(edit->font()).horizontalAdvance(start);
  if (width >= shown.width() / edit->devicePixelRatio()) return false;  // `start` alone fills it
  const auto pixels = [&](const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return image.copy(0, 0, qRound(width * ratio), image.height());
  };
  return pixels(shown) == pixels(alone);
}

void evaluate(QtWindow& form, const char* line) {
  form.edit("e1")->setText(line);
  click(form.button("bAns"));
}

struct LongResultCase {
  const char* name;
  const char* line;
  const char* result;
  const char* start;  // shown at the left edge
};

void PrintTo(const LongResultCase& c, std::ostream* out) { *out << c.name; }

class LongResultTest : public WindowTest, public ::testing::WithParamInterface<LongResultCase> {};

TEST_P(LongResultTest, ResultAndStoredSlotShowTheFirstDigits) {
  const LongResultCase& c = GetParam();
  QtWindow& form = open(bothViews());
  evaluate(form, c.line);
  ASSERT_EQ(form.edit("l1")->text(), c.result);
  EXPECT_EQ(form.edit("l1")->cursorPosition(), 0);
  EXPECT_TRUE(showsAtTheLeftEdge(form.edit("l1"), c.start));

  click(form.button("bs1a"));
  ASSERT_EQ(form.edit("s1")->text(), c.result);
  EXPECT_EQ(form.edit("s1")->cursorPosition(), 0);
  EXPECT_TRUE(showsAtTheLeftEdge(form.edit("s1"), c.start));
}

INSTANTIATE_TEST_SUITE_P(
    Results, LongResultTest,
    ::testing::Values(LongResultCase{"TwoThirds", "2/3", "0.666666666666667", "0.6"},
                      LongResultCase{"Exponent", "123456789*987654321", "1.21932631112635E17",
                                     "1.2"},
                      LongResultCase{"Negative", "1-1234567.891234", "-1234566.891234", "-12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, SlotFromTheSettingsFileShowsItsFirstDigits) {
  QtWindow& form = open(bothViews() + "[Memory]\nmemory1=1234.5678\nmemory3=98765432.125\n");
  EXPECT_EQ(form.edit("s1")->cursorPosition(), 0);
  EXPECT_TRUE(showsAtTheLeftEdge(form.edit("s1"), "12"));
  EXPECT_TRUE(showsAtTheLeftEdge(form.edit("s3"), "98"));
}

TEST_F(WindowTest, ResultShownFromTheStartAgainAfterTheCaretWasMoved) {
  QtWindow& form = open(bothViews());
  evaluate(form, "2/3");
  focus(form.edit("l1"));
  QTest::keyClick(form.edit("l1"), Qt::Key_End);
  ASSERT_EQ(form.edit("l1")->cursorPosition(), 17);
  focus(form.edit("e1"));
  evaluate(form, "1/3");
  EXPECT_EQ(form.edit("l1")->cursorPosition(), 0);
  EXPECT_TRUE(showsAtTheLeftEdge(form.edit("l1"), "0.3"));
  // The same text written again is shown from the start too.
  form.edit("s2")->setText("0.333333333333333");
  click(form.button("bs2a"));
  EXPECT_EQ(form.edit("s2")->cursorPosition(), 0);
}

enum class Leave {
  kClickInputLine,  // the focus moves to another control
  kTab,
  kOwnMenu,      // the field's own menu opens over it
  kOtherWindow,  // another window becomes active
};

struct LeaveCase {
  const char* name;
  const char* field;
  Leave leave;
  bool shownFromStart;  // else the caret stays at the end
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeaveFieldTest : public WindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveFieldTest, ResultAndSlotsShowTheirStartWhenTheFocusMovesOn) {
  const LeaveCase& c = GetParam();
  QtWindow& form = open(bothViews() + "[Memory]\nmemory1=0.666666666666667\n");
  evaluate(form, "2/3");
  auto* field = static_cast<LineEdit*>(form.control(c.field));
  const QPoint inField = field->mapTo(&form, QPoint(4, field->height() / 2));
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inField);
  ASSERT_EQ(focused(), c.field);
  QTest::keyClick(form.windowHandle(), Qt::Key_End);
  ASSERT_EQ(field->cursorPosition(), 17);
  ASSERT_FALSE(showsAtTheLeftEdge(field, "0.6"));

  QWidget other;
  switch (c.leave) {
    case Leave::kClickInputLine:
      QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                        form.edit("e1")->mapTo(&form, QPoint(4, 4)));
      break;
    case Leave::kTab: QTest::keyClick(form.windowHandle(), Qt::Key_Tab); break;
    case Leave::kOwnMenu:
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, inField);
      ASSERT_NE(QApplication::activePopupWidget(), nullptr);
      break;
    case Leave::kOtherWindow:
      other.setGeometry(form.geometry().translated(0, form.height() + 40));
      other.show();
      other.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
      break;
  }
  EXPECT_EQ(field->cursorPosition(), c.shownFromStart ? 0 : 17);
  EXPECT_EQ(showsAtTheLeftEdge(field, "0.6"), c.shownFromStart);
  EXPECT_EQ(field->text(), "0.666666666666667");
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, LeaveFieldTest,
    ::testing::Values(
        LeaveCase{"ResultClickElsewhere", "l1", Leave::kClickInputLine, true},
        LeaveCase{"ResultTab",            "l1", Leave::kTab,            true},
        LeaveCase{"SlotClickElsewhere",   "s1", Leave::kClickInputLine, true},
        LeaveCase{"SlotTab",              "s1", Leave::kTab,            true},
        LeaveCase{"SlotUnderItsMenu",     "s1", Leave::kOwnMenu,        false},
        LeaveCase{"ResultUnderItsMenu",   "l1", Leave::kOwnMenu,        false},
        LeaveCase{"SlotOfAWindowBehind",  "s1", Leave::kOtherWindow,    false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(WindowTest, InputLineKeepsItsCaretWhereItWasWhenTheFocusMovesOn) {
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15");
  focus(form.edit("e1"));
  QTest::keyClick(form.windowHandle(), Qt::Key_End);
  QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
  ASSERT_EQ(focused(), "l1");
  EXPECT_EQ(form.edit("e1")->cursorPosition(), form.edit("e1")->text().size());
}

TEST_F(WindowTest, InputLineKeepsItsCaretAtTheEndOfARecalledText) {
  QtWindow& form = open(bothViews() + "[Memory]\nmemory2=0.666666666666667\n");
  form.edit("e1")->setText("1+2+3+4+5+6+7+8+9+10+11+12+13+");
  click(form.button("bs2b"));
  EXPECT_EQ(form.edit("e1")->cursorPosition(), form.edit("e1")->text().size());
}

// The rectangle around the pixels in which two pictures of a widget differ,
// in the widget's coordinates; empty when they are the same.
QRect difference(const QImage& a, const QImage& b) {
  QRect changed;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  const qreal ratio = a.devicePixelRatio();
  return QRect(QPoint(qFloor(changed.left() / ratio), qFloor(changed.top() / ratio)),
               QPoint(qFloor(changed.right() / ratio), qFloor(changed.bottom() / ratio)));
}

// The field's picture inside the focus frame on its edge, and where a
// rectangle of the field lies in that picture.
QImage insideFocusFrame(QWidget* widget) {
  return widget->grab(widget->rect().adjusted(1, 1, -1, -1)).toImage();
}
QRect inFocusFrame(const QRect& rect) { return rect.translated(-1, -1); }

TEST_F(WindowTest, ResultFieldShowsItsCaretWhileItHasTheFocus) {
  QtWindow& form = open(bothViews());
  evaluate(form, "2/3");
  focus(form.edit("e1"));
  const QImage whole = picture(form.edit("l1"));
  const QImage before = insideFocusFrame(form.edit("l1"));

  QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
  ASSERT_EQ(focused(), "l1");
  const QRect caret =
      inFocusFrame(form.edit("l1")->inputMethodQuery(Qt::ImCursorRectangle).toRect());
  const QRect changed = difference(before, insideFocusFrame(form.edit("l1")));
  EXPECT_FALSE(changed.isEmpty());
  EXPECT_TRUE(caret.contains(changed))
      << "caret " << caret.x() << "," << caret.y() << " " << caret.width() << "x" << caret.height()
      << ", changed " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
      << changed.height();
  EXPECT_LT(caret.left(), form.edit("l1")->width() / 4);  // at the first character

  // It follows the keys that move it.
  QTest::keyClick(form.windowHandle(), Qt::Key_Right);
  const QRect moved =
      inFocusFrame(form.edit("l1")->inputMethodQuery(Qt::ImCursorRectangle).toRect());
  EXPECT_GT(moved.left(), caret.left());
  EXPECT_TRUE(moved.contains(difference(before, insideFocusFrame(form.edit("l1"))) & moved));

  QTest::keyClick(form.windowHandle(), Qt::Key_Left);
  QTest::keyClick(form.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focused(), "e1");
  EXPECT_EQ(picture(form.edit("l1")), whole);
}

}  // namespace
}  // namespace tallyvon
