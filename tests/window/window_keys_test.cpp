// Where keys and right-clicks go on the window: menu shortcuts only inside a
// control that carries the popup menu, Enter and arrows on buttons, the Tab
// cycle in each view.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/window/window_fixture.h"
#include "window/form/form_description.h"
#include "window/qt/line_edit.h"
#include "window/qt/panel.h"

namespace tallyvon {
namespace {

struct Checks {
  bool front, key, mem;
  bool operator==(const Checks&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Checks& c) {
  return out << "front " << c.front << ", key " << c.key << ", mem " << c.mem;
}

Checks checks(const QtWindow& form) {
  return {form.menuItem("popFront")->isChecked(), form.menuItem("popKey")->isChecked(),
          form.menuItem("popMem")->isChecked()};
}

struct ShortcutCase {
  const char* name;
  const char* control;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Checks after;  // from both views on, stay-on-top off
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Checks kUnchanged{false, true, true};

class ShortcutRoutingTest : public WindowTest,
                            public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutRoutingTest, ActsOnlyInsideAControlCarryingTheMenu) {
  const ShortcutCase& c = GetParam();
  QtWindow& form = open(bothViews());
  auto* target = form.control(c.control);
  ASSERT_NE(target, nullptr);
  focus(target);
  QTest::keyClick(target, c.key, c.modifiers);
  EXPECT_EQ(checks(form), c.after);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    FocusAndKeys, ShortcutRoutingTest,
    ::testing::Values(
        ShortcutCase{"InputLine_CtrlQ", "e1", Qt::Key_Q, kCtrl, kUnchanged},
        ShortcutCase{"InputLine_CtrlW", "e1", Qt::Key_W, kCtrl, kUnchanged},
        ShortcutCase{"InputLine_CtrlM", "e1", Qt::Key_M, kCtrl, kUnchanged},
        ShortcutCase{"ResultField_CtrlQ", "l1", Qt::Key_Q, kCtrl, {true, true, true}},
        ShortcutCase{"ResultField_CtrlW", "l1", Qt::Key_W, kCtrl, {false, false, true}},
        ShortcutCase{"ResultField_CtrlM", "l1", Qt::Key_M, kCtrl, {false, true, false}},
        ShortcutCase{"KeypadButton_CtrlQ", "bb5", Qt::Key_Q, kCtrl, {true, true, true}},
        ShortcutCase{"KeypadButton_CtrlW", "bb5", Qt::Key_W, kCtrl, {false, false, true}},
        ShortcutCase{"EqualsButton_CtrlM", "bAns", Qt::Key_M, kCtrl, {false, true, false}},
        ShortcutCase{"MemoryButton_CtrlQ", "bs2b", Qt::Key_Q, kCtrl, {true, true, true}},
        ShortcutCase{"MemoryButton_CtrlM", "bs3c", Qt::Key_M, kCtrl, {false, true, false}},
        ShortcutCase{"Slot_CtrlQ", "s1", Qt::Key_Q, kCtrl, kUnchanged},
        ShortcutCase{"Slot_CtrlW", "s2", Qt::Key_W, kCtrl, kUnchanged},
        ShortcutCase{"Slot_CtrlM", "s3", Qt::Key_M, kCtrl, kUnchanged},
        ShortcutCase{"ResultField_CtrlShiftQ", "l1", Qt::Key_Q,
                     Qt::ControlModifier | Qt::ShiftModifier, kUnchanged},
        ShortcutCase{"ResultField_AltQ", "l1", Qt::Key_Q, Qt::AltModifier, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// A key as Qt gives it on X11 with a Russian layout: the Cyrillic letter as
// key and text, the keycode of its place as native scan code, the layout's
// keysym as native virtual key.
struct RussianKeyCase {
  const char* name;
  const char* control;
  int key;  // the Cyrillic capital
  quint32 keycode;
  quint32 keysym;
  Qt::KeyboardModifiers modifiers;
  Checks after;           // from both views on, stay-on-top off
  const char* evaluated;  // the result of "2*3" when the key evaluates, else ""
};

void PrintTo(const RussianKeyCase& c, std::ostream* out) { *out << c.name; }

class RussianLayoutTest : public WindowTest,
                          public ::testing::WithParamInterface<RussianKeyCase> {};

TEST_P(RussianLayoutTest, CtrlLettersAreMatchedByThePlaceOfTheKey) {
  const RussianKeyCase& c = GetParam();
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("2*3");
  QWidget* target = form.control(c.control);
  focus(target);
  const QString text(QChar(c.key).toLower());
  QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.keycode, c.keysym, 0, text);
  QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, c.keycode, c.keysym, 0, text);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
  EXPECT_EQ(checks(form), c.after);
  EXPECT_EQ(form.edit("l1")->text(), c.evaluated);
  EXPECT_EQ(form.edit("e1")->text(), "2*3");
  EXPECT_TRUE(boxes_.empty());
}

constexpr int kShortI = 0x419;  // Й on the Q key, keycode 24, keysym Cyrillic_shorti
constexpr int kTse = 0x426;     // Ц on the W key, keycode 25, keysym Cyrillic_tse
constexpr int kSoft = 0x42C;    // Ь on the M key, keycode 58, keysym Cyrillic_softsign

INSTANTIATE_TEST_SUITE_P(
    Keys, RussianLayoutTest,
    ::testing::Values(
        RussianKeyCase{
            "ResultField_CtrlQ", "l1", kShortI, 24, 0x6ca, kCtrl, {true, true, true}, ""},
        RussianKeyCase{"Key_CtrlW", "bb5", kTse, 25, 0x6c3, kCtrl, {false, false, true}, ""},
        RussianKeyCase{
            "MemoryButton_CtrlM", "bs1a", kSoft, 58, 0x6d8, kCtrl, {false, true, false}, ""},
        RussianKeyCase{"InputLine_CtrlMEvaluates", "e1", kSoft, 58, 0x6d8, kCtrl, kUnchanged, "6"},
        RussianKeyCase{"InputLine_CtrlQ", "e1", kShortI, 24, 0x6ca, kCtrl, kUnchanged, ""},
        RussianKeyCase{"ResultField_CtrlShiftQ", "l1", kShortI, 24, 0x6ca,
                       Qt::ControlModifier | Qt::ShiftModifier, kUnchanged, ""},
        RussianKeyCase{"ResultField_WithoutNativeCode", "l1", kShortI, 0, 0, kCtrl, kUnchanged,
                       ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, RussianLettersAreStillTypedIntoTheFields) {
  QtWindow& form = open(bothViews());
  focus(form.edit("s1"));
  QKeyEvent press(QEvent::KeyPress, kShortI, Qt::NoModifier, 24, 0x6ca, 0, QString::fromUtf8("й"));
  QApplication::sendEvent(form.edit("s1"), &press);
  EXPECT_EQ(form.edit("s1")->text(), QString::fromUtf8("й"));
}

TEST_F(WindowTest, CtrlMInTheInputLineEvaluates) {
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("2*3");
  focus(form.edit("e1"));
  QTest::keyClick(form.edit("e1"), Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(form.edit("l1")->text(), "6");
  EXPECT_EQ(form.edit("e1")->text(), "2*3");
  EXPECT_EQ(checks(form), kUnchanged);
}

TEST_F(WindowTest, EnterOnAClickedKeyPressesItAgain) {
  QtWindow& form = open(bothViews());
  QTest::mouseClick(form.button("bb7"), Qt::LeftButton);
  EXPECT_EQ(focused(), "bb7");  // keypad keys take the focus when clicked
  QTest::keyClick(form.button("bb7"), Qt::Key_Return);
  EXPECT_EQ(form.edit("e1")->text(), "77");
  EXPECT_EQ(form.edit("l1")->text(), "");
}

TEST_F(WindowTest, ArrowKeysMoveAmongTheSiblingsOfAButton) {
  QtWindow& form = open(bothViews());
  focus(form.button("bb1"));
  QTest::keyClick(form.button("bb1"), Qt::Key_Right);
  EXPECT_EQ(focused(), "bb2");
  focus(form.button("bAns"));
  QTest::keyClick(form.button("bAns"), Qt::Key_Left);
  EXPECT_EQ(focused(), "bb00");  // wraps; tab stops do not count
  focus(form.button("bs1c"));
  QTest::keyClick(form.button("bs1c"), Qt::Key_Down);
  EXPECT_EQ(focused(), "s1");
}

// How many of `widget`'s pixels have exactly the colour of `role` in its
// palette, outside `left` (a caret's place).
int pixelsOfRole(QWidget* widget, QPalette::ColorRole role, const QRect& left = {}) {
  const QImage image = widget->grab().toImage();
  const QRgb colour = widget->palette().color(role).rgb();
  const qreal ratio = image.devicePixelRatio();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (left.contains(QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio)))) continue;
      if (image.pixel(x, y) == colour) ++count;
    }
  }
  return count;
}

// A keyboard user sees which key Enter presses and which field typing goes
// to: the focused control draws a frame in its text colour (its palette's:
// a dark palette gets a light frame), and loses it with the focus. The
// colour is set apart from anything else drawn, so that its pixels tell.
TEST_F(WindowTest, FocusedKeysAndFieldsShowTheirFocus) {
  QtWindow& form = open(bothViews());
  const std::pair<const char*, QPalette::ColorRole> controls[] = {
      {"bAns", QPalette::ButtonText}, {"bCrear", QPalette::ButtonText},
      {"bs2b", QPalette::ButtonText}, {"bb00", QPalette::ButtonText},
      {"e1", QPalette::Text},         {"l1", QPalette::Text},
      {"s2", QPalette::Text}};
  for (const auto& [name, role] : controls) {
    SCOPED_TRACE(name);
    QWidget* control = form.control(name);
    QPalette palette = control->palette();
    palette.setColor(role, QColor(0x12, 0x9a, 0x3c));
    control->setPalette(palette);
    focus(form.edit(std::string_view(name) == "e1" ? "s1" : "e1"));
    // The caret of a field is no part of the focus frame.
    auto* field = dynamic_cast<LineEdit*>(control);
    const QRect caret =
        field != nullptr
            ? field->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-3, -1, 3, 1)
            : QRect();
    const int without = pixelsOfRole(control, role, caret);
    focus(control);
    ASSERT_EQ(focused(), name);
    const int with = pixelsOfRole(control, role, caret);
    // A dotted frame round the control: at least a pixel in four along its
    // edges.
    EXPECT_GT(with - without, control->width() / 2) << with << " " << without;
    focus(form.edit(std::string_view(name) == "e1" ? "s1" : "e1"));
    EXPECT_EQ(pixelsOfRole(control, role, caret), without);
  }
}

class TabCycleTest : public WindowTest {
 protected:
  std::vector<std::string> cycle(int presses) {
    std::vector<std::string> names{focused()};
    for (int i = 0; i < presses; ++i) {
      QTest::keyClick(form_->focusWidget(), Qt::Key_Tab);
      names.push_back(focused());
    }
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(TabCycleTest, BothViewsOn) {
  open(bothViews());
  // Each memory row: its three buttons, then its edit; back to the line.
  Names expected{"e1", "l1", "bAns", "bCrear"};
  for (const MemorySlotDescription& row : memorySlots()) {
    expected.insert(expected.end(), {std::string(row.store), std::string(row.recall),
                                     std::string(row.clear), std::string(row.slot)});
  }
  expected.push_back("e1");
  EXPECT_EQ(cycle(static_cast<int>(expected.size()) - 1), expected);
  QTest::keyClick(form_->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), memorySlots().back().slot);
}

TEST_F(TabCycleTest, KeypadSwitchedOffThroughTheMenu) {
  // The memory panel lies below the client area with the keypad: Tab passes
  // over it as over the keypad.
  QtWindow& form = open(bothViews());
  form.menuItem("popKey")->trigger();
  focus(form.edit("e1"));
  EXPECT_EQ(cycle(2), (Names{"e1", "l1", "e1"}));
  QTest::keyClick(form_->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), "l1");
  form.menuItem("popKey")->trigger();
  focus(form.edit("e1"));
  EXPECT_EQ(cycle(4), (Names{"e1", "l1", "bAns", "bCrear", "bs1a"}));
}

TEST_F(TabCycleTest, StartedWithTheKeypadOffPassesOverTheUnseenTabStops) {
  QtWindow& form = open(views(false, true));
  // "=" and "CREAR" keep their design tab stops, but lie below the client
  // area, so Tab Tab Tab Enter evaluates in l1 and clears nothing.
  EXPECT_EQ(form.button("bCrear")->focusPolicy(), Qt::StrongFocus);
  form.edit("e1")->setText("1+2");
  EXPECT_EQ(cycle(3), (Names{"e1", "l1", "e1", "l1"}));
  QTest::keyClick(form.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(form.edit("e1")->text(), "1+2");
  EXPECT_EQ(form.edit("l1")->text(), "3");
}

TEST_F(TabCycleTest, SwitchHidingTheFocusedButtonGivesTheFocusToTheInputLine) {
  // Keypad and memory panel shown, then the keypad hidden: a memory button
  // focused before is below the client area, so the switch moved the focus.
  QtWindow& form = open(bothViews());
  focus(form.button("bs1a"));
  form.menuItem("popKey")->trigger();
  EXPECT_EQ(focused(), "e1");
  form.menuItem("popKey")->trigger();
  focus(form.button("bs1c"));
  form.menuItem("popMem")->trigger();
  EXPECT_EQ(focused(), "e1");
}

TEST_F(TabCycleTest, MemoryViewOffDropsTheMemoryPanel) {
  open(views(true, false));
  EXPECT_EQ(cycle(4), (Names{"e1", "l1", "bAns", "bCrear", "e1"}));
}

TEST_F(TabCycleTest, NothingButTheTopRowOnAFirstStart) {
  QtWindow& form = open();
  form.menuItem("popKey")->trigger();
  form.menuItem("popKey")->trigger();  // off again: bAns and bCrear lose their tab stops
  focus(form.edit("e1"));
  EXPECT_EQ(cycle(2), (Names{"e1", "l1", "e1"}));
}

// A right-click as the desktop delivers it, through the window.
void rightClick(QtWindow& form, QWidget* target, QPoint at = QPoint(2, 2)) {
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, target->mapTo(&form, at));
}

struct RightClickCase {
  const char* name;
  const char* control;
  bool opensMenu;
};

class RightClickTest : public WindowTest, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickTest, OpensThePopupMenuOnlyWhereItIsCarried) {
  QtWindow& form = open(bothViews());
  rightClick(form, form.control(GetParam().control));
  EXPECT_EQ(form.popupMenu()->isVisible(), GetParam().opensMenu);
  form.popupMenu()->hide();
}

INSTANTIATE_TEST_SUITE_P(Controls, RightClickTest,
                         ::testing::Values(RightClickCase{"KeypadKey", "bb5", true},
                                           RightClickCase{"ResultPanelBorder", "pAns", true},
                                           RightClickCase{"Bar", "Pbar", true},
                                           RightClickCase{"MemoryButton", "bs2a", true},
                                           RightClickCase{"BareWindowBehindTheBevel", "Bevel1",
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press as the desktop delivers it, through the window.
void press(QtWindow& form, Qt::MouseButton button, QWidget* target) {
  QTest::mouseClick(form.windowHandle(), button, Qt::NoModifier,
                    target->mapTo(&form, QPoint(3, 3)));
}

void closePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

struct PressCase {
  const char* name;
  Qt::MouseButton button;
  const char* control;
  const char* focusAfter;  // from the focus in e1
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressFocusTest : public WindowTest, public ::testing::WithParamInterface<PressCase> {};

// The left button gives the focus to any control, the right button only to
// an edit field.
TEST_P(PressFocusTest, LeftButtonAnywhereRightButtonOnAField) {
  const PressCase& c = GetParam();
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("1+2");
  form.edit("e1")->selectAll();
  press(form, c.button, form.control(c.control));
  EXPECT_EQ(focused(), c.focusAfter);
  closePopups();
  EXPECT_EQ(focused(), c.focusAfter);
  if (std::string(c.focusAfter) == "e1") {
    EXPECT_EQ(form.edit("e1")->selectedText(), "1+2");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressFocusTest,
    ::testing::Values(PressCase{"RightOnAKey", Qt::RightButton, "bb5", "e1"},
                      PressCase{"RightOnEquals", Qt::RightButton, "bAns", "e1"},
                      PressCase{"RightOnAMemoryButton", Qt::RightButton, "bs1c", "e1"},
                      PressCase{"RightOnTheResultField", Qt::RightButton, "l1", "l1"},
                      PressCase{"RightOnASlot", Qt::RightButton, "s2", "s2"},
                      PressCase{"MiddleOnAKey", Qt::MiddleButton, "bb5", "e1"},
                      PressCase{"MiddleOnASlot", Qt::MiddleButton, "s3", "e1"},
                      PressCase{"LeftOnAKey", Qt::LeftButton, "bb5", "bb5"},
                      PressCase{"LeftOnTheResultField", Qt::LeftButton, "l1", "l1"},
                      PressCase{"LeftOnASlot", Qt::LeftButton, "s3", "s3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys as the desktop delivers them: to whatever has the focus.
void type(QtWindow& form, const char* keys) {
  for (; *keys != 0; ++keys) QTest::keyClick(form.windowHandle(), *keys);
}
void enter(QtWindow& form) { QTest::keyClick(form.windowHandle(), Qt::Key_Return); }

TEST_F(WindowTest, TypingGoesOnAfterTheMenuOfAKeyWasClosed) {
  QtWindow& form = open(bothViews());
  type(form, "1+");
  press(form, Qt::RightButton, form.button("bb5"));
  ASSERT_TRUE(form.popupMenu()->isVisible());
  QTest::keyClick(form.popupMenu(), Qt::Key_Escape);
  EXPECT_FALSE(form.popupMenu()->isVisible());
  EXPECT_EQ(focused(), "e1");
  type(form, "2");
  enter(form);
  EXPECT_EQ(form.edit("e1")->text(), "1+2");
  EXPECT_EQ(form.edit("l1")->text(), "3");
}

struct FieldMenuCase {
  const char* name;
  const char* field;
  const char* after;  // the field's text after "0", its menu, Escape, "+1"
};

void PrintTo(const FieldMenuCase& c, std::ostream* out) { *out << c.name; }

class FieldMenuTest : public WindowTest, public ::testing::WithParamInterface<FieldMenuCase> {};

// A right-click on a field gives it the focus before its edit menu opens,
// so typing after the menu goes into that field.
TEST_P(FieldMenuTest, TypingGoesIntoTheFieldWhoseMenuWasClosed) {
  const FieldMenuCase& c = GetParam();
  QtWindow& form = open(bothViews());
  press(form, Qt::LeftButton, form.button("bb0"));
  ASSERT_EQ(focused(), "bb0");
  press(form, Qt::RightButton, form.control(c.field));
  EXPECT_EQ(focused(), c.field);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu, form.popupMenu());
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(focused(), c.field);
  type(form, "+1");
  EXPECT_EQ(static_cast<LineEdit*>(form.control(c.field))->text(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldMenuTest,
                         ::testing::Values(FieldMenuCase{"InputLine", "e1", "0+1"},
                                           FieldMenuCase{"Slot", "s3", "+1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TypingGoesOnAfterAnItemOfTheMenuOfAKeyWasChosen) {
  QtWindow& form = open(bothViews());
  type(form, "1+");
  press(form, Qt::RightButton, form.button("bb5"));
  ASSERT_TRUE(form.popupMenu()->isVisible());
  QTest::mouseClick(form.popupMenu(), Qt::LeftButton, {},
                    form.popupMenu()->actionGeometry(form.menuItem("popFront")).center());
  EXPECT_TRUE(form.menuItem("popFront")->isChecked());
  EXPECT_FALSE(form.popupMenu()->isVisible());
  EXPECT_EQ(focused(), "e1");
  type(form, "2");
  enter(form);
  EXPECT_EQ(form.edit("e1")->text(), "1+2");
  EXPECT_EQ(form.edit("l1")->text(), "3");
}

TEST_F(WindowTest, CtrlMHidingTheFocusedMemoryPanelGivesTheFocusToTheInputLine) {
  QtWindow& form = open(bothViews());
  form.edit("e1")->setText("1+2");
  press(form, Qt::LeftButton, form.button("bs1c"));
  ASSERT_EQ(focused(), "bs1c");
  QTest::keyClick(form.windowHandle(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(form.menuItem("popMem")->isChecked());
  EXPECT_EQ(focused(), "e1");
  EXPECT_TRUE(form.isActiveWindow());
  // Keys go on into the input line: Ctrl+M there evaluates.
  QTest::keyClick(form.windowHandle(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(form.menuItem("popMem")->isChecked());
  EXPECT_EQ(form.edit("l1")->text(), "3");
  type(form, "4");
  EXPECT_EQ(form.edit("e1")->text(), "1+24");
}

TEST_F(WindowTest, MemoryPanelHiddenThroughTheMenuOfAFocusedMemoryButton) {
  QtWindow& form = open(bothViews());
  press(form, Qt::LeftButton, form.button("bs2a"));
  ASSERT_EQ(focused(), "bs2a");
  press(form, Qt::RightButton, form.button("bs2a"));
  ASSERT_TRUE(form.popupMenu()->isVisible());
  QTest::mouseClick(form.popupMenu(), Qt::LeftButton, {},
                    form.popupMenu()->actionGeometry(form.menuItem("popMem")).center());
  EXPECT_FALSE(form.menuItem("popMem")->isChecked());
  EXPECT_EQ(focused(), "e1");
}

TEST_F(WindowTest, HidingThePanelsLeavesAFocusOutsideThemAlone) {
  QtWindow& form = open(bothViews());
  press(form, Qt::LeftButton, form.button("bb5"));
  QTest::keyClick(form.windowHandle(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(form.menuItem("popMem")->isChecked());
  EXPECT_EQ(focused(), "bb5");
}

TEST_F(WindowTest, KeypadHiddenWithTheFocusOnAKeyGivesTheFocusToTheInputLine) {
  // The keypad is hidden by the window's height: its key, below the client
  // area, gives the focus up, so Enter and typing go to the input line.
  QtWindow& form = open(bothViews());
  press(form, Qt::LeftButton, form.button("bb7"));
  ASSERT_EQ(focused(), "bb7");
  QTest::keyClick(form.windowHandle(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(form.menuItem("popKey")->isChecked());
  EXPECT_EQ(form.height(), 30);
  EXPECT_EQ(focused(), "e1");
  enter(form);
  type(form, "12");
  EXPECT_EQ(form.edit("e1")->text(), "712");
  EXPECT_EQ(form.edit("l1")->text(), "7");
  // In e1 Ctrl+W switches nothing; from l1 it shows the keypad again.
  QTest::keyClick(form.windowHandle(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(form.menuItem("popKey")->isChecked());
  QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
  QTest::keyClick(form.windowHandle(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(form.menuItem("popKey")->isChecked());
  EXPECT_EQ(focused(), "l1");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(WindowTest, PopupMenuItemsCaptionsAndShortcutTexts) {
  QtWindow& form = open();
  QStringList texts;
  for (QAction* item : form.popupMenu()->actions())
    texts << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(
      texts,
      (QStringList{QString::fromUtf8("常に前面\tCtrl+Q"), QString::fromUtf8("キーを表示\tCtrl+W"),
                   QString::fromUtf8("メモリーを表示\tCtrl+M"),
                   QString::fromUtf8("履歴を表示\tCtrl+H"), "-", QString::fromUtf8("すべてコピー"),
                   QString::fromUtf8("履歴を消去"), "-", QString::fromUtf8("閉じる")}));
  EXPECT_TRUE(form.menuItem("popFront")->isCheckable());
  EXPECT_TRUE(form.menuItem("popHist")->isCheckable());
  EXPECT_FALSE(form.menuItem("popHistCopy")->isCheckable());
  EXPECT_FALSE(form.menuItem("Close2")->isCheckable());
}

}  // namespace
}  // namespace tallyvon
