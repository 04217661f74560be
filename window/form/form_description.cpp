/*
 * Holds the window as constant tables: the controls with their parent, place, font, tab order and
 * event name, the popup menu's items, and the memory rows that tie each slot to its three buttons.
 * The functions look rows up or derive texts and overlaps from them. Rows refer to one another by
 * name, and the spans and pointers handed out lead into the tables themselves, which last as long
 * as the program and do not change. Row order matters as well: it numbers the memory slots and
 * decides which siblings count as earlier. Compile-time checks tie the memory rows to their panel
 * and the window's height.
 */
#include "window/form/form_description.h"

#include <array>

#include "common/memory_slots.h"
#include "window/form/view_modes.h"

namespace tallyvon {

namespace {

using enum ControlKind;

// Lets a table row state just what differs from a regular proportional face: font(-12) is regular,
// font(-12, true) is bold, and only the store buttons ask for the fixed face. The height is passed
// on with its sign, and every row that sets one gives a negative value. A row without a font, such
// as a memory slot, keeps the default of its description.
constexpr FontDescription font(int height, bool bold = false,
                               FontFace face = FontFace::kProportionalGothic) {
  return FontDescription{height, bold, face};
}

// Positions are pixels inside the parent's client area.
// clang-format off
constexpr std::array kControls = std::to_array<ControlDescription>({
    {.name = controls::kInputFrame, .kind = kBevel, .parent = kFormName, .bounds = {0, 0, 238, 29},
     .accessibleName = "入力行の枠", .accessibleDescription = "入力行を囲む枠"},
    {.name = controls::kInputLine, .kind = kEdit, .parent = kFormName, .bounds = {5, 5, 228, 20},
     .font = font(-12), .tabOrder = 0, .tabStop = true, .event = handlers::kInputKeyPress,
     .accessibleName = "入力行",
     .accessibleDescription = "計算する式。数字と + - * / を入力し、Enter で計算します"},
    {.name = controls::kKeypad, .kind = kPanel, .parent = kFormName, .bounds = {0, 30, 200, 60},
     .font = font(-12, true), .tabOrder = 2, .tabStop = false, .popupMenu = controls::kPopupMenu,
     .accessibleName = "キーパッド", .accessibleDescription = "数字と演算子のキー"},
    {.name = controls::kDigit0, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {180, 40, 20, 20}, .caption = "0", .font = font(-12), .tabOrder = 17,
     .event = handlers::kDigit0Click,
     .accessibleName = "0", .accessibleDescription = "入力行に 0 を追加します"},
    {.name = controls::kDigit1, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {0, 40, 20, 20}, .caption = "1", .font = font(-12), .tabOrder = 8,
     .event = handlers::kDigit1Click,
     .accessibleName = "1", .accessibleDescription = "入力行に 1 を追加します"},
    {.name = controls::kDigit2, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {20, 40, 20, 20}, .caption = "2", .font = font(-12), .tabOrder = 9,
     .event = handlers::kDigit2Click,
     .accessibleName = "2", .accessibleDescription = "入力行に 2 を追加します"},
    {.name = controls::kEquals, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {0, 0, 120, 20}, .caption = "=", .font = font(-17, true), .tabOrder = 0,
     .tabStop = true, .event = handlers::kEqualsClick,
     .accessibleName = "計算",
     .accessibleDescription = "= キー。入力行の式を計算して結果に表示します"},
    {.name = controls::kBack, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {160, 0, 40, 20}, .caption = "BACK", .font = font(-11), .tabOrder = 2,
     .event = handlers::kBackClick,
     .accessibleName = "1文字削除", .accessibleDescription = "入力行の最後の1文字を削除します"},
    {.name = controls::kClearAll, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {120, 0, 40, 20}, .caption = "CREAR", .font = font(-11), .tabOrder = 1,
     .tabStop = true, .event = handlers::kClearAllClick,
     .accessibleName = "すべてクリア", .accessibleDescription = "入力行と結果を消去します"},
    {.name = controls::kTimes, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {80, 20, 40, 20}, .caption = "*", .font = font(-16), .tabOrder = 5,
     .event = handlers::kTimesClick,
     .accessibleName = "掛ける", .accessibleDescription = "入力行に * を追加します"},
    {.name = controls::kPlus, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {0, 20, 40, 20}, .caption = "+", .font = font(-16), .tabOrder = 3,
     .event = handlers::kPlusClick,
     .accessibleName = "足す", .accessibleDescription = "入力行に + を追加します"},
    {.name = controls::kMinus, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {40, 20, 40, 20}, .caption = "-", .font = font(-16), .tabOrder = 4,
     .event = handlers::kMinusClick,
     .accessibleName = "引く", .accessibleDescription = "入力行に - を追加します"},
    {.name = controls::kDivide, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {120, 20, 40, 20}, .caption = "/", .font = font(-12), .tabOrder = 6,
     .event = handlers::kDivideClick,
     .accessibleName = "割る", .accessibleDescription = "入力行に / を追加します"},
    {.name = controls::kDot, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {160, 20, 20, 20}, .caption = "・", .font = font(-8, true), .tabOrder = 7,
     .event = handlers::kDotClick,
     .accessibleName = "小数点", .accessibleDescription = "入力行に小数点を追加します"},
    {.name = controls::kDigit3, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {40, 40, 20, 20}, .caption = "3", .font = font(-12), .tabOrder = 10,
     .event = handlers::kDigit3Click,
     .accessibleName = "3", .accessibleDescription = "入力行に 3 を追加します"},
    {.name = controls::kDigit4, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {60, 40, 20, 20}, .caption = "4", .font = font(-12), .tabOrder = 11,
     .event = handlers::kDigit4Click,
     .accessibleName = "4", .accessibleDescription = "入力行に 4 を追加します"},
    {.name = controls::kDigit5, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {80, 40, 20, 20}, .caption = "5", .font = font(-12), .tabOrder = 12,
     .event = handlers::kDigit5Click,
     .accessibleName = "5", .accessibleDescription = "入力行に 5 を追加します"},
    {.name = controls::kDigit6, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {100, 40, 20, 20}, .caption = "6", .font = font(-12), .tabOrder = 13,
     .event = handlers::kDigit6Click,
     .accessibleName = "6", .accessibleDescription = "入力行に 6 を追加します"},
    {.name = controls::kDigit7, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {120, 40, 20, 20}, .caption = "7", .font = font(-12), .tabOrder = 14,
     .event = handlers::kDigit7Click,
     .accessibleName = "7", .accessibleDescription = "入力行に 7 を追加します"},
    {.name = controls::kDigit8, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {140, 40, 20, 20}, .caption = "8", .font = font(-12), .tabOrder = 15,
     .event = handlers::kDigit8Click,
     .accessibleName = "8", .accessibleDescription = "入力行に 8 を追加します"},
    {.name = controls::kDigit9, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {160, 40, 20, 20}, .caption = "9", .font = font(-12), .tabOrder = 16,
     .event = handlers::kDigit9Click,
     .accessibleName = "9", .accessibleDescription = "入力行に 9 を追加します"},
    {.name = controls::kDoubleZero, .kind = kButton, .parent = controls::kKeypad,
     .bounds = {180, 20, 20, 20}, .caption = "00", .font = font(-12), .tabOrder = 18,
     .event = handlers::kDoubleZeroClick,
     .accessibleName = "00", .accessibleDescription = "入力行に 00 を追加します"},
    {.name = controls::kMemoryPanel, .kind = kPanel, .parent = kFormName,
     .bounds = {205, 30, 100, 60}, .tabOrder = 3, .tabStop = false,
     .accessibleName = "メモリー", .accessibleDescription = "三つのメモリーとそのボタン"},
    {.name = controls::kSlot1, .kind = kEdit, .parent = controls::kMemoryPanel,
     .bounds = {45, 0, 50, 20}, .tabOrder = 3, .tabStop = true,
     .accessibleName = "メモリー1",
     .accessibleDescription = "メモリー1の内容。直接入力することもできます"},
    {.name = controls::kSlot2, .kind = kEdit, .parent = controls::kMemoryPanel,
     .bounds = {45, 20, 50, 20}, .tabOrder = 7, .tabStop = true,
     .accessibleName = "メモリー2",
     .accessibleDescription = "メモリー2の内容。直接入力することもできます"},
    {.name = controls::kSlot3, .kind = kEdit, .parent = controls::kMemoryPanel,
     .bounds = {45, 40, 50, 20}, .tabOrder = 11, .tabStop = true,
     .accessibleName = "メモリー3",
     .accessibleDescription = "メモリー3の内容。直接入力することもできます"},
    {.name = controls::kStore1, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {0, 0, 15, 20}, .caption = ">", .font = font(-9, true, FontFace::kFixedGothic),
     .tabOrder = 0, .tabStop = true, .popupMenu = controls::kPopupMenu, .event = "bs1aClick",
     .accessibleName = "メモリー1に保存", .accessibleDescription = "結果をメモリー1に保存します"},
    {.name = controls::kRecall1, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {15, 0, 15, 20}, .caption = "∧", .font = font(-11), .tabOrder = 1, .tabStop = true,
     .popupMenu = controls::kPopupMenu, .event = "bs1bClick",
     .accessibleName = "メモリー1を呼び出す",
     .accessibleDescription = "メモリー1の内容を入力行に追加します"},
    {.name = controls::kClear1, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {30, 0, 15, 20}, .caption = "C", .font = font(-11), .tabOrder = 2, .tabStop = true,
     .popupMenu = controls::kPopupMenu, .event = "bs1cClick",
     .accessibleName = "メモリー1をクリア", .accessibleDescription = "メモリー1を空にします"},
    {.name = controls::kStore2, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {0, 20, 15, 20}, .caption = ">", .font = font(-9, true, FontFace::kFixedGothic),
     .tabOrder = 4, .tabStop = true, .popupMenu = controls::kPopupMenu, .event = "bs2aClick",
     .accessibleName = "メモリー2に保存", .accessibleDescription = "結果をメモリー2に保存します"},
    {.name = controls::kRecall2, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {15, 20, 15, 20}, .caption = "∧", .font = font(-11), .tabOrder = 5, .tabStop = true,
     .popupMenu = controls::kPopupMenu, .event = "bs2bClick",
     .accessibleName = "メモリー2を呼び出す",
     .accessibleDescription = "メモリー2の内容を入力行に追加します"},
    {.name = controls::kClear2, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {30, 20, 15, 20}, .caption = "C", .font = font(-11), .tabOrder = 6, .tabStop = true,
     .popupMenu = controls::kPopupMenu, .event = "bs2cClick",
     .accessibleName = "メモリー2をクリア", .accessibleDescription = "メモリー2を空にします"},
    {.name = controls::kStore3, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {0, 40, 15, 20}, .caption = ">", .font = font(-9, true, FontFace::kFixedGothic),
     .tabOrder = 8, .tabStop = true, .popupMenu = controls::kPopupMenu, .event = "bs3aClick",
     .accessibleName = "メモリー3に保存", .accessibleDescription = "結果をメモリー3に保存します"},
    {.name = controls::kRecall3, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {15, 40, 15, 20}, .caption = "∧", .font = font(-11), .tabOrder = 9, .tabStop = true,
     .popupMenu = controls::kPopupMenu, .event = "bs3bClick",
     .accessibleName = "メモリー3を呼び出す",
     .accessibleDescription = "メモリー3の内容を入力行に追加します"},
    {.name = controls::kClear3, .kind = kButton, .parent = controls::kMemoryPanel,
     .bounds = {30, 40, 15, 20}, .caption = "C", .font = font(-11), .tabOrder = 10, .tabStop = true,
     .popupMenu = controls::kPopupMenu, .event = "bs3cClick",
     .accessibleName = "メモリー3をクリア", .accessibleDescription = "メモリー3を空にします"},
    {.name = controls::kResultPanel, .kind = kPanel, .parent = kFormName,
     .bounds = {240, 0, 60, 29}, .tabOrder = 1, .tabStop = false, .popupMenu = controls::kPopupMenu,
     .bevelOuter = Bevel3D::kLowered, .bevelInner = Bevel3D::kRaised,
     .accessibleName = "結果の枠", .accessibleDescription = "結果を囲む枠"},
    {.name = controls::kResultField, .kind = kEdit, .parent = controls::kResultPanel,
     .bounds = {3, 8, 54, 12}, .tabOrder = 0, .tabStop = true, .event = handlers::kInputKeyPress,
     .editStyle = EditStyle::kResultField,
     .accessibleName = "結果",
     .accessibleDescription = "計算の結果。読み取り専用です。Enter で計算します"},
    {.name = controls::kBar, .kind = kPanel, .parent = kFormName, .bounds = {200, 30, 5, 60},
     .tabOrder = 4, .tabStop = false, .popupMenu = controls::kPopupMenu,
     .bevelOuter = Bevel3D::kRaised, .bevelInner = Bevel3D::kRaised,
     .accessibleName = "仕切り", .accessibleDescription = "キーパッドとメモリーの間の仕切り"},
    {.name = controls::kHistoryList, .kind = kList, .parent = kFormName,
     .bounds = {0, kKeypadClientHeight, kFormClientWidth, kHistoryBandHeight}, .font = font(-12),
     .tabOrder = 5, .tabStop = true, .popupMenu = controls::kPopupMenu,
     .accessibleName = "履歴",
     .accessibleDescription = "計算した式と結果。Enter で式を入力行に戻し、"
                              "Shift+Enter で結果を入力行に挿入します"},
    {.name = controls::kPopupMenu, .kind = kPopupMenu, .parent = kFormName,
     .accessibleName = "メニュー",
     .accessibleDescription = "常に前面、キーとメモリーと履歴の表示、履歴のコピーと消去、閉じる"},
});
// clang-format on

// clang-format off
constexpr std::array kMenuItems = std::to_array<MenuItemDescription>({
    {.name = menu_items::kStayOnTop, .caption = "常に前面", .shortcut = 0x4051,
     .event = handlers::kStayOnTopClick, .checkMark = true},
    {.name = menu_items::kShowKeypad, .caption = "キーを表示", .shortcut = 0x4057,
     .event = handlers::kShowKeypadClick, .checkMark = true},
    {.name = menu_items::kShowMemory, .caption = "メモリーを表示", .shortcut = 0x404D,
     .event = handlers::kShowMemoryClick, .checkMark = true},
    {.name = menu_items::kShowHistory, .caption = "履歴を表示", .shortcut = 0x4048,
     .event = handlers::kShowHistoryClick, .checkMark = true},
    {.name = menu_items::kViewSeparator, .caption = "-"},
    {.name = menu_items::kCopyHistory, .caption = "すべてコピー", .event = handlers::kCopyHistoryClick},
    {.name = menu_items::kClearHistory, .caption = "履歴を消去", .event = handlers::kClearHistoryClick},
    {.name = menu_items::kHistorySeparator, .caption = "-"},
    {.name = menu_items::kClose, .caption = "閉じる", .event = handlers::kCloseClick},
});
// clang-format on

// clang-format off
constexpr std::array kMemoryRows = std::to_array<MemorySlotDescription>({
    {.slot = controls::kSlot1, .store = controls::kStore1, .recall = controls::kRecall1,
     .clear = controls::kClear1},
    {.slot = controls::kSlot2, .store = controls::kStore2, .recall = controls::kRecall2,
     .clear = controls::kClear2},
    {.slot = controls::kSlot3, .store = controls::kStore3, .recall = controls::kRecall3,
     .clear = controls::kClear3},
});
// clang-format on

constexpr const ControlDescription& described(std::string_view name) {
  // The same search as findControl, but usable while compiling and returning a reference, so the
  // check of the memory rows needs no null case.
  for (const ControlDescription& c : kControls) {
    if (c.name == name) return c;
  }
  throw "no control of that name";  // in a constant expression: does not compile
}

// A memory row more or less is a change of the count, of the rows' panel
// and of the window's client height together.
static_assert(kMemoryRows.size() == kMemorySlots, "one memory row for each slot (memory_slots.h)");
// Slot bounds are relative to the panel and the panel's to the window, so a slot is measured
// against panel.height alone, and panel.top counts only in the last step. Slot 3 ends at 40 + 20 =
// 60, which the panel's height of 60 just allows; the panel ends at 30 + 60 = 90, which has to be
// the client height. A fourth row at top 60 would end at 80 and stop the build until the panel
// grows to 80, and then again until the client height becomes 110. Only the slots' edits are
// measured, not the buttons beside them.
constexpr bool memoryRowsFillTheirPanel() {
  const Bounds& panel = described(controls::kMemoryPanel).bounds;
  for (const MemorySlotDescription& row : kMemoryRows) {
    const Bounds& slot = described(row.slot).bounds;
    // Touching the panel's bottom edge is allowed, only passing it fails, so a panel taller than
    // its rows also gets through this test.
    if (slot.top + slot.height > panel.height) return false;
  }
  return panel.top + panel.height == kFormClientHeight;
}
static_assert(memoryRowsFillTheirPanel(),
              "the memory rows lie in p2, which reaches the bottom of the client area");

}  // namespace

// Rows come in table order, where each parent stands before its children, so a caller that creates
// controls in one pass has the parent ready. The popup menu is the last row although earlier rows
// name it, so that link can be resolved only after the pass. Table order is not tab order: the "0"
// key is the fourth row but has tabOrder 17, and tabOrder counts from 0 again inside each parent.
std::span<const ControlDescription> formControls() { return kControls; }

// A button's tip is the same text that describes it to assistive tools, so editing that
// description changes both. Other kinds give an empty view. For a row of the table the view leads
// into a string literal and stays valid after the call.
std::string_view toolTipOf(const ControlDescription& control) {
  return control.kind == ControlKind::kButton ? control.accessibleDescription : std::string_view{};
}

// A row's position here is the slot number that the store, recall and clear commands receive,
// counted from 0. Reordering the rows would make a button act on another slot.
std::span<const MemorySlotDescription> memorySlots() { return kMemoryRows; }

// The caption alone decides, so a real command must not be captioned "-". Separators still have
// names of their own, which lets them be found like other items.
bool isSeparator(const MenuItemDescription& item) { return item.caption == "-"; }

// The tab is the usual mark in Windows and Qt menus between a caption and the shortcut shown at
// its right. An item without a shortcut, such as the one that closes the window, gets its caption
// with no tab after it.
std::string menuItemText(const MenuItemDescription& item) {
  std::string text(item.caption);
  if (item.shortcut != 0) text += "\t" + shortcutText(item.shortcut);
  return text;
}

// The comparison is exact and case-sensitive. The pointer leads into the constant table, so the
// caller may keep it and must not delete it; nullptr means that no item has the name.
const MenuItemDescription* findMenuItem(std::string_view name) {
  for (const MenuItemDescription& item : kMenuItems) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

// Gives the table's own row, not a copy, which liesOverAnEarlierSibling relies on because it
// recognises a control by its address. The popup menu is a row too and is found here, while its
// items are found with findMenuItem. Callers have to test for nullptr, as pressedControlOf and
// slotBoundTo do.
const ControlDescription* findControl(std::string_view name) {
  for (const ControlDescription& c : kControls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// Tells whether a control shares area with a sibling that stands before it in the table. The input
// line does: its 228 x 20 at (5, 5) lies inside the frame's 238 x 29 at (0, 0). `control` has to
// be a reference to a table row, as formControls and findControl give it. The address of a copy
// would match no row, so the walk would reach the control's own entry and find it overlapping
// itself.
bool liesOverAnEarlierSibling(const ControlDescription& control) {
  const Bounds& b = control.bounds;
  for (const ControlDescription& other : kControls) {
    // Stopping at the control's own row means that of two overlapping siblings only the later one
    // is reported.
    if (&other == &control) break;
    // Bounds are relative to the parent, so rectangles under different parents cannot be compared:
    // the "1" key and the store button of slot 3 both have {0, 40} as their corner but lie in
    // different panels. The popup menu's row sets no bounds, so it has no area to compare.
    if (other.parent != control.parent || other.kind == ControlKind::kPopupMenu) continue;
    const Bounds& a = other.bounds;
    // Two rectangles overlap when, on both axes, each starts before the other ends. The strict
    // comparisons let neighbours touch: the keypad spans 0 to 200 across and the bar starts at
    // 200, so 200 < 200 fails and the bar does not count as lying over the keypad.
    if (a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
        b.top < a.top + a.height) {
      return true;
    }
  }
  return false;
}

// Separators are part of the span, so a caller that builds a menu has to ask isSeparator before it
// treats a row as a command.
std::span<const MenuItemDescription> popupMenuItems() { return kMenuItems; }

// The whole value is compared, modifiers and key together, so a key code without its modifiers
// does not find the item.
const MenuItemDescription* findMenuItemByShortcut(int shortcut) {
  // Zero means that an item has no shortcut. Without this test a search for 0 would match the
  // first row that leaves the shortcut out, which is a separator.
  if (shortcut == 0) return nullptr;
  for (const MenuItemDescription& item : kMenuItems) {
    if (item.shortcut == shortcut) return &item;
  }
  return nullptr;
}

// The modifiers are written in the fixed order Shift, Ctrl, Alt, whichever of them are set, and
// the key comes last. Zero gives an empty text, in line with its meaning of no shortcut.
std::string shortcutText(int shortcut) {
  if (shortcut == 0) return {};
  std::string text;
  if (shortcut & kShortcutShift) text += "Shift+";
  if (shortcut & kShortcutCtrl) text += "Ctrl+";
  if (shortcut & kShortcutAlt) text += "Alt+";
  // The modifier bits have to be masked off first, or the range tests below would see them as part
  // of the key.
  const int key = shortcut & kShortcutKeyMask;
  // For capital letters and digits the key code equals the character's ASCII code, so a cast is
  // enough to write it.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    text += static_cast<char>(key);
  } else {
    // Other keys have no name here and appear as "#" with the decimal code: a key part of 112
    // gives "#112". A lower-case letter's code also ends up here, so 97 gives "#97", not "a".
    text += "#" + std::to_string(key);
  }
  return text;
}

}  // namespace tallyvon
