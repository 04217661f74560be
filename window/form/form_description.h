#pragma once
// The calculator window as data: the window's own properties, every control
// with its kind, parent, geometry, caption, font, tab order, tab stop, popup
// menu and event handler, and the items of the popup menu. The window is
// built from these tables by one builder; nothing here needs a window system.

#include <span>
#include <string>
#include <string_view>

#include "window/form/control_names.h"

namespace tallyvon {

// The window itself: place of its outer frame on the screen, client size,
// and what a screen reader says for it.
inline constexpr std::string_view kFormCaption = "Tallyvon";
inline constexpr std::string_view kFormAccessibleName = "Tallyvon 電卓";
inline constexpr std::string_view kFormAccessibleDescription =
    "式を左から順に計算する電卓。右クリックのメニューでキーとメモリーと履歴を表示します";
inline constexpr int kFormLeft = 664;
inline constexpr int kFormTop = 18;
inline constexpr int kFormClientWidth = 300;
inline constexpr int kFormClientHeight = 90;

enum class ControlKind {
  kBevel,      // a framed box drawn on the window; takes no input
  kEdit,       // a single-line edit
  kPanel,      // a container with optional bevels
  kButton,     // a push button
  kPopupMenu,  // the popup menu; its items are in popupMenuItems()
  kList,       // a list of text rows, one of them selected; its rows come from the form
};

// "ＭＳ Ｐゴシック" (proportional) or "ＭＳ ゴシック" (fixed pitch); the window
// substitutes an installed Japanese gothic font for each.
enum class FontFace { kProportionalGothic, kFixedGothic };

inline constexpr std::string_view kProportionalGothicFamily = "ＭＳ Ｐゴシック";
inline constexpr std::string_view kFixedGothicFamily = "ＭＳ ゴシック";

// Font height as the description gives it: a negative value is the character
// height in pixels; 0 means the parent's font.
struct FontDescription {
  int height = 0;
  bool bold = false;
  FontFace face = FontFace::kProportionalGothic;
};

inline constexpr FontDescription kFormFont{-12, false, FontFace::kProportionalGothic};

enum class Bevel3D { kNone, kLowered, kRaised };

// How an edit looks and behaves.
enum class EditStyle {
  kFramed,       // a border, the whole text selected when entered by keyboard
  kResultField,  // read-only, no border, button-face background, no auto-select
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

struct ControlDescription {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // kFormName for a control on the window
  Bounds bounds{};
  std::string_view caption{};
  FontDescription font{};
  int tabOrder = -1;  // place among the siblings; -1 for controls without one
  bool tabStop = false;
  std::string_view popupMenu{};              // the menu the control carries, or empty
  std::string_view event{};                  // the handler of its click or character event
  Bevel3D bevelOuter = Bevel3D::kNone;       // panels
  Bevel3D bevelInner = Bevel3D::kNone;       // panels
  EditStyle editStyle = EditStyle::kFramed;  // edits
  // What a screen reader says for the control, in the interface's language:
  // captions such as "∧" or "C" say little on their own.
  std::string_view accessibleName{};
  std::string_view accessibleDescription{};
};

// Every control, parents before their children, in the order of creation
// (which is also the stacking order: later ones lie on top).
std::span<const ControlDescription> formControls();

// The control of that name, or nullptr.
const ControlDescription* findControl(std::string_view name);

// Whether the control lies over an earlier control of its parent that it
// overlaps, as the description has it (e1 over Bevel1): a window system
// that puts each new control below the earlier ones must raise it.
// e1 -> true;  Bevel1 -> false;  bb7 -> false
bool liesOverAnEarlierSibling(const ControlDescription& control);

// What the control shows when the mouse rests on it, or "": each button
// tells what it does, since captions such as ">", "∧" or "・" say little.
std::string_view toolTipOf(const ControlDescription& control);

// A memory row: the slot's edit and its three buttons, ">" (store the
// result), "∧" (recall into the input line) and "C" (clear).
struct MemorySlotDescription {
  std::string_view slot;
  std::string_view store;
  std::string_view recall;
  std::string_view clear;
};

// The memory rows, top to bottom; the settings file keeps their texts as
// memory1, memory2, ...
std::span<const MemorySlotDescription> memorySlots();

// A shortcut value: the key's code in the low byte, plus these bits for the
// modifiers held with it. 0x4051 is Ctrl+Q.
inline constexpr int kShortcutShift = 0x2000;
inline constexpr int kShortcutCtrl = 0x4000;
inline constexpr int kShortcutAlt = 0x8000;
inline constexpr int kShortcutKeyMask = 0x00FF;

struct MenuItemDescription {
  std::string_view name;
  std::string_view caption;  // "-" draws a separator line
  int shortcut = 0;          // key code plus kShortcutCtrl, ...; 0: none
  std::string_view event{};
  bool checkMark = false;  // shows a check mark while its option is on
};

// Whether the item is a separator line rather than an item to choose.
bool isSeparator(const MenuItemDescription& item);

// The text a menu shows for the item: its caption, and its shortcut at the
// right after a tab. popFront -> "常に前面\tCtrl+Q"; Close2 -> "閉じる"
std::string menuItemText(const MenuItemDescription& item);

// The items of pop1, top to bottom.
std::span<const MenuItemDescription> popupMenuItems();

// The item of that name, or nullptr.
const MenuItemDescription* findMenuItem(std::string_view name);

// The item whose shortcut is exactly `shortcut`, or nullptr.
// 0x4051 -> popFront; 0x6051 (Ctrl+Shift+Q) -> nullptr
const MenuItemDescription* findMenuItemByShortcut(int shortcut);

// The text a menu shows for a shortcut value.
// 0x4051 -> "Ctrl+Q"; 0x6057 -> "Shift+Ctrl+W"; 0 -> ""
std::string shortcutText(int shortcut);

}  // namespace tallyvon
