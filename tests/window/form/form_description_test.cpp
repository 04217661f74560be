// The form description as data: components, parents, tab order, menus.

#include "window/form/form_description.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "window/form/form_commands.h"
#include "window/form/tab_order.h"

namespace tallyvon {
namespace {

using Names = std::vector<std::string_view>;

// 32 components, and an edit with its three buttons for each memory row
// (44 with three rows), and the history's five: its list and four menu items.
TEST(FormDescriptionTest, ComponentsOfTheDesignAndTheHistorysFive) {
  EXPECT_EQ(formControls().size() + popupMenuItems().size(), 32 + 4 * memorySlots().size() + 5);
}

TEST(FormDescriptionTest, ParentsComeBeforeTheirChildren) {
  std::set<std::string_view> created{kFormName};
  for (const ControlDescription& c : formControls()) {
    EXPECT_TRUE(created.contains(c.parent)) << c.name;
    EXPECT_TRUE(created.insert(c.name).second) << "twice: " << c.name;
  }
}

TEST(FormDescriptionTest, PopupMenuIsCarriedByTheKeypadResultBarAndMemoryButtons) {
  Names carriers;
  for (const ControlDescription& c : formControls()) {
    if (!c.popupMenu.empty()) carriers.push_back(c.name);
  }
  Names expected{"p1"};
  for (const MemorySlotDescription& row : memorySlots()) {
    expected.insert(expected.end(), {row.store, row.recall, row.clear});
  }
  expected.insert(expected.end(), {"pAns", "Pbar", "h1"});
  EXPECT_EQ(carriers, expected);
}

TEST(FormDescriptionTest, TabCycleOfTheDesign) {
  Names stops;
  for (std::string_view name : focusChain()) {
    if (findControl(name)->tabStop) stops.push_back(name);
  }
  // Each memory row: its three buttons, then its edit.
  Names expected{"e1", "l1", "bAns", "bCrear"};
  for (const MemorySlotDescription& row : memorySlots()) {
    expected.insert(expected.end(), {row.store, row.recall, row.clear, row.slot});
  }
  expected.push_back("h1");
  EXPECT_EQ(stops, expected);
}

TEST(FormDescriptionTest, KeypadSiblingsInTabOrder) {
  EXPECT_EQ(childrenInTabOrder("p1"),
            (Names{"bAns", "bCrear", "bBack", "bbPlus", "bbMinu", "bbMalt", "bbDivi", "bbDot",
                   "bb1", "bb2", "bb3", "bb4", "bb5", "bb6", "bb7", "bb8", "bb9", "bb0", "bb00"}));
  EXPECT_EQ(childrenInTabOrder(kFormName), (Names{"e1", "pAns", "p1", "p2", "Pbar", "h1"}));
}

// The input line is drawn over the bevel that frames it; nothing else of
// the description overlaps an earlier sibling.
TEST(FormDescriptionTest, OnlyTheInputLineLiesOverAnEarlierSibling) {
  Names over;
  for (const ControlDescription& c : formControls()) {
    if (liesOverAnEarlierSibling(c)) over.push_back(c.name);
  }
  EXPECT_EQ(over, (Names{"e1"}));
}

TEST(FormDescriptionTest, MenuItemsAndShortcuts) {
  Names names;
  for (const MenuItemDescription& item : popupMenuItems()) names.push_back(item.name);
  EXPECT_EQ(names, (Names{"popFront", "popKey", "popMem", "popHist", "Close1", "popHistCopy",
                          "popHistClear", "HistSep", "Close2"}));
  EXPECT_EQ(shortcutText(0x4048), "Ctrl+H");
  EXPECT_EQ(findMenuItemByShortcut(0x4048)->name, "popHist");
  EXPECT_EQ(shortcutText(0x4051), "Ctrl+Q");
  EXPECT_EQ(shortcutText(0x4057), "Ctrl+W");
  EXPECT_EQ(shortcutText(0x404D), "Ctrl+M");
  EXPECT_EQ(shortcutText(0x6051), "Shift+Ctrl+Q");
  EXPECT_EQ(findMenuItemByShortcut(0x404D)->name, "popMem");
  EXPECT_EQ(findMenuItemByShortcut(0x6051), nullptr);
  EXPECT_EQ(findMenuItemByShortcut(0), nullptr);
}

// A misspelled name would leave its button dead; building the form refuses
// it too, but this says which name it is without building one.
TEST(FormDescriptionTest, EveryEventNamesAHandlerOfTheForm) {
  int bound = 0;
  for (const ControlDescription& c : formControls()) {
    if (c.event.empty()) continue;
    ++bound;
    EXPECT_TRUE(findHandler(c.event) != nullptr) << c.name << " -> " << c.event;
  }
  for (const MenuItemDescription& item : popupMenuItems()) {
    if (item.event.empty()) continue;
    ++bound;
    EXPECT_TRUE(findHandler(item.event) != nullptr) << item.name << " -> " << item.event;
  }
  // The keypad's 19 buttons, e1 and l1, four menu items, three buttons
  // for each memory row (34 with three rows), and the history's three.
  EXPECT_EQ(bound, 25 + 3 * static_cast<int>(memorySlots().size()) + 3);
  EXPECT_EQ(findHandler("bs3bClik"), nullptr);
  EXPECT_EQ(findHandler("FormCreate"), nullptr);
}

TEST(FormDescriptionTest, EveryControlHasItsOwnSpokenNameAndADescription) {
  std::set<std::string_view> names{kFormAccessibleName};
  for (const ControlDescription& c : formControls()) {
    EXPECT_FALSE(c.accessibleName.empty()) << c.name;
    EXPECT_FALSE(c.accessibleDescription.empty()) << c.name;
    EXPECT_TRUE(names.insert(c.accessibleName).second) << "spoken twice: " << c.accessibleName;
  }
  EXPECT_FALSE(kFormAccessibleDescription.empty());
}

}  // namespace
}  // namespace tallyvon
