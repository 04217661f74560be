// Pastes into the input line and the memory slots: every way to paste takes
// the pasted text up to its first line break.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/window/window_fixture.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

enum class PasteWay { kCtrlV, kShiftInsert, kEditMenu, kMiddleButton };

struct PasteCase {
  const char* name;
  PasteWay way;
  const char* control;
  const char* before;  // the field's text, the caret at `caret`
  int caret;
  const char* pasted;
  const char* after;
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class PasteTest : public WindowTest, public ::testing::WithParamInterface<PasteCase> {
 protected:
  void paste(QtWindow& form, LineEdit* field, PasteWay way) {
    switch (way) {
      case PasteWay::kCtrlV: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
      case PasteWay::kShiftInsert: QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); break;
      case PasteWay::kEditMenu: {
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier,
                          field->mapTo(&form, QPoint(3, 3)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* item = pasteItem(*menu);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        menu->close();
        break;
      }
      case PasteWay::kMiddleButton: {
        // Where the press puts the caret: at the end of the text.
        const QPoint end(field->width() - 3, field->height() / 2);
        QTest::mouseClick(form.windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                          field->mapTo(&form, end));
        break;
      }
    }
  }
};

TEST_P(PasteTest, TakesTheTextUpToItsFirstLineBreak) {
  const PasteCase& c = GetParam();
  const QClipboard::Mode mode =
      c.way == PasteWay::kMiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
  if (mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection()) {
    GTEST_SKIP() << "this platform has no selection to paste";
  }
  QtWindow& form = open(bothViews());
  auto* field = static_cast<LineEdit*>(form.control(c.control));
  field->setText(c.before);
  focus(field);
  field->setCursorPosition(c.caret);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted), mode);
  paste(form, field, c.way);
  EXPECT_EQ(field->text(), c.after);
  EXPECT_EQ(field->cursorPosition(), c.caret + QString(c.after).size() - QString(c.before).size());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PasteTest,
    ::testing::Values(
        PasteCase{"CtrlV_Lf", PasteWay::kCtrlV, "e1", "", 0, "7+7\n", "7+7"},
        PasteCase{"CtrlV_CrLf", PasteWay::kCtrlV, "e1", "", 0, "12+30\r\n", "12+30"},
        PasteCase{"CtrlV_MiddleBreak", PasteWay::kCtrlV, "e1", "1+", 2, "3\n4", "1+3"},
        PasteCase{"CtrlV_IntoTheMiddle", PasteWay::kCtrlV, "e1", "1+2", 2, "5*\n", "1+5*2"},
        PasteCase{"CtrlV_Slot", PasteWay::kCtrlV, "s2", "", 0, "3.25\r\n", "3.25"},
        PasteCase{"ShiftInsert_Lf", PasteWay::kShiftInsert, "e1", "", 0, "7+7\n", "7+7"},
        PasteCase{"ShiftInsert_Slot", PasteWay::kShiftInsert, "s1", "", 0, "1\r\n2", "1"},
        PasteCase{"EditMenu_CrLf", PasteWay::kEditMenu, "e1", "", 0, "12+30\r\n", "12+30"},
        PasteCase{"EditMenu_Slot", PasteWay::kEditMenu, "s3", "", 0, "4\n5\n", "4"},
        PasteCase{"MiddleButton_Lf", PasteWay::kMiddleButton, "e1", "2*", 2, "7+7\n", "2*7+7"},
        PasteCase{"MiddleButton_Slot", PasteWay::kMiddleButton, "s1", "", 0, "9\r\n", "9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, PastedLineWithANewlineEvaluates) {
  QtWindow& form = open(bothViews());
  QGuiApplication::clipboard()->setText("7+7\n");
  QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(form.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(form.edit("e1")->text(), "7+7");
  EXPECT_EQ(form.edit("l1")->text(), "14");
}

TEST_F(WindowTest, PasteReplacesTheSelection) {
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("1+2");
  form.edit("e1")->selectAll();
  QGuiApplication::clipboard()->setText("\n8");
  QTest::keyClick(form.edit("e1"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.edit("e1")->text(), "");
}

TEST_F(WindowTest, ResultFieldTakesNoPaste) {
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("2+2");
  QTest::mouseClick(form.button("bAns"), Qt::LeftButton);
  focus(form.edit("l1"));
  QGuiApplication::clipboard()->setText("5\n");
  QTest::keyClick(form.edit("l1"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.edit("l1")->text(), "4");
}

}  // namespace
}  // namespace tallyvon
