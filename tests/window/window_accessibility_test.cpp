// What a screen reader finds on the window: a spoken name and a description
// for the window and every control, and a text for every menu item.

#include <QAccessible>
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <set>

#include "tests/window/window_fixture.h"
#include "window/form/form_description.h"
#include "window/form/window_look.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

// Asks the interface that Qt hands to assistive technology, not the widget's own properties. An
// object without an interface reads as an empty string, so the callers' checks fail instead of
// dereferencing null.
QString spoken(QObject* object, QAccessible::Text text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible ? accessible->text(text) : QString();
}

TEST_F(WindowTest, EveryControlHasASpokenNameAndDescription) {
  QtWindow& form = open(bothViews());
  EXPECT_FALSE(spoken(&form, QAccessible::Name).isEmpty());
  EXPECT_FALSE(spoken(&form, QAccessible::Description).isEmpty());

  // Distinct names, so that the count after the loop can be held against the table of controls.
  std::set<std::string> seen;
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    const std::string name = widget->objectName().toStdString();
    if (findControl(name) == nullptr) continue;  // Qt's own parts, such as a menu's frame
    seen.insert(name);
    EXPECT_FALSE(spoken(widget, QAccessible::Name).isEmpty()) << name;
    EXPECT_FALSE(spoken(widget, QAccessible::Description).isEmpty()) << name;
  }
  // The loop only checks widgets that exist, so a described control that was never built would
  // pass unnoticed; comparing the counts catches it.
  EXPECT_EQ(seen.size(), formControls().size());

  // Menu items are actions, not widgets with an entry of their own in the search above, so they
  // need a separate pass. Separators carry no text to speak.
  for (QAction* item : form.popupMenu()->actions()) {
    if (item->isSeparator()) continue;
    EXPECT_FALSE(item->text().isEmpty()) << item->objectName().toStdString();
  }
}

TEST_F(WindowTest, EveryKeyAndMemoryButtonHasAJapaneseTooltip) {
  QtWindow& form = open(bothViews());
  int buttons = 0;
  // Walks the descriptions rather than the widgets, so a control missing from the window stops the
  // test here.
  for (const ControlDescription& description : formControls()) {
    QWidget* control = form.control(description.name);
    ASSERT_NE(control, nullptr);
    const std::string name(description.name);
    // Only buttons carry a tooltip. The other kinds must have none, and they stay out of the count
    // and of the checks below.
    if (description.kind != ControlKind::kButton) {
      EXPECT_TRUE(control->toolTip().isEmpty()) << name;
      continue;
    }
    ++buttons;
    const QString tip = control->toolTip();
    // Tooltip, spoken description and the table's text must be one and the same string, so
    // changing one of them alone fails here.
    EXPECT_EQ(tip, spoken(control, QAccessible::Description)) << name;
    EXPECT_EQ(tip.toStdString(), description.accessibleDescription) << name;
    // One character beyond ASCII is enough: it tells the tip from a plain English one.
    EXPECT_TRUE(std::any_of(tip.begin(), tip.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        << name;
    // The size counts UTF-16 units, not bytes: a kana counts 1 here, though it takes 3 bytes in
    // UTF-8.
    EXPECT_LE(tip.size(), 30) << name;
  }
  // The 19 keys of the keypad and three buttons for each memory row.
  EXPECT_EQ(buttons, 19 + 3 * static_cast<int>(memorySlots().size()));
}

// The control's name also becomes the suffix of the generated test's name, so it has to be unique
// among the cases and hold only letters, digits or underscores.
struct SpokenCase {
  const char* control;
  const char* name;
};

class SpokenNameTest : public WindowTest, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(SpokenNameTest, ButtonsWhoseCaptionsSayLittleAreNamedForWhatTheyDo) {
  QtWindow& form = open(bothViews());
  QWidget* control = form.control(GetParam().control);
  ASSERT_NE(control, nullptr);
  // The whole name is compared, and the expected bytes are decoded as UTF-8 to match the Japanese
  // literals of the cases.
  EXPECT_EQ(spoken(control, QAccessible::Name), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Controls, SpokenNameTest,
                         ::testing::Values(SpokenCase{"bbDot", "小数点"},
                                           SpokenCase{"bs1b", "メモリー1を呼び出す"},
                                           SpokenCase{"bs2a", "メモリー2に保存"},
                                           SpokenCase{"bs3c", "メモリー3をクリア"},
                                           SpokenCase{"bCrear", "すべてクリア"},
                                           SpokenCase{"bBack", "1文字削除"},
                                           SpokenCase{"bAns", "計算"}, SpokenCase{"e1", "入力行"},
                                           SpokenCase{"l1", "結果"}, SpokenCase{"s2", "メモリー2"}),
                         [](const auto& info) { return std::string(info.param.control); });

// Each entry of the history says its line and result, as the list shows it.
TEST_F(WindowTest, EachHistoryEntrySaysItsLineAndResult) {
  QtWindow& form = open("[Window]\nOnHist=1\nKeepHistory=0\n");
  for (const char* line : {"1+2*3", "2/4"}) {
    // Selecting everything makes the typed line replace the one before, which stays in the field
    // after Enter. Without it the second pass would evaluate 1+2*32/4.
    form.edit("e1")->selectAll();
    QTest::keyClicks(form.edit("e1"), line);
    QTest::keyClick(form.edit("e1"), Qt::Key_Return);
  }
  // Queried after both evaluations, so the list already holds its entries.
  QAccessibleInterface* list =
      QAccessible::queryAccessibleInterface(form.list(controls::kHistoryList));
  ASSERT_NE(list, nullptr);
  QStringList heard;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* child = list->child(i);
    // The list may expose children that are not entries, so only those with the list item role are
    // gathered, in the list's order.
    if (child != nullptr && child->role() == QAccessible::ListItem) {
      heard.push_back(child->text(QAccessible::Name));
    }
  }
  // The oldest entry comes first. The calculator works from left to right without precedence: 1+2
  // is 3, times 3 is 9, not 7.
  EXPECT_EQ(heard, (QStringList{"1+2*3 = 9", "2/4 = 0.5"}));
}

// Each control's text against its background, as its palette gives them,
// keeps the contrast that low vision needs, in the light look (the
// platform's palette) and in the dark one (the program's).
TEST_F(WindowTest, TextKeepsItsContrastInBothLooks) {
  // QColor's components run from 0 to 255, so the casts lose nothing. Alpha is left out of the
  // comparison.
  const auto rgb = [](const QColor& c) {
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
  };
  // Each pass rewrites the settings file and opens a new window, which replaces the one before; no
  // widget pointer may be carried from one theme to the next.
  for (const char* theme : {"light", "dark"}) {
    QtWindow& form =
        open(std::string("[Window]\nOnKey=1\nOnMem=1\nOnHist=1\nTheme=") + theme + "\n");
    // The look asked for is the one the palettes give.
    EXPECT_EQ(form.edit("e1")->palette().color(QPalette::Base).lightness() < 128,
              std::string_view(theme) == "dark");
    for (const ControlDescription& control : formControls()) {
      QWidget* widget = form.control(control.name);
      if (widget == nullptr || control.kind == ControlKind::kPopupMenu) continue;
      const QPalette palette = widget->palette();
      // Buttons are judged by the button pair of palette roles, the other controls by the text and
      // base pair.
      const bool button = control.kind == ControlKind::kButton;
      const QPalette::ColorRole text = button ? QPalette::ButtonText : QPalette::Text;
      const QPalette::ColorRole ground = button ? QPalette::Button : QPalette::Base;
      EXPECT_GE(contrastRatio(rgb(palette.color(text)), rgb(palette.color(ground))),
                kMinimumTextContrast)
          << theme << " " << control.name;
      // Checked for each control besides its own pair, since one palette can pass on the first and
      // still fail on window text over the window's colour.
      EXPECT_GE(contrastRatio(rgb(palette.color(QPalette::WindowText)),
                              rgb(palette.color(QPalette::Window))),
                kMinimumTextContrast)
          << theme << " " << control.name;
    }
  }
}

}  // namespace
}  // namespace tallyvon
