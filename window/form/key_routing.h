#pragma once
// Where a key goes, decided before any control sees it. Keys are named by
// Windows virtual-key codes, which do not change with the keyboard layout;
// each front end translates its own key events into them.
// 1. As a menu shortcut: the key's shortcut value (key code, plus 0x2000 for
//    Shift, 0x4000 for Ctrl, 0x8000 for Alt) is matched exactly against the
//    popup menu's items, but only while the focus lies on a control that
//    carries the popup menu or inside one. The item is clicked and the key is
//    used up.
// 2. On a focused button: Enter presses it; the arrow keys move the focus to
//    the next (Right, Down) or previous (Left, Up) sibling in tab order.
// 3. In a field the user types into, the numeric keypad's decimal key types
//    the decimal separator in use, whatever the keyboard layout gives it, as
//    desktop calculators do: "," in German, "." in the C locale.
// 4. Otherwise the key goes on: Tab moves along the tab order, and the key
//    becomes a character for the focused control (for the input line and the
//    result field first to their character handler).

#include <optional>
#include <span>
#include <string_view>

namespace tallyvon {

// The virtual-key codes that the routing and the front ends name. Letters
// and digits are their ASCII capitals and digits ('Q' is 0x51).
namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPrior = 0x21;
inline constexpr int kNext = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kApps = 0x5D;     // the context-menu key
inline constexpr int kDecimal = 0x6E;  // the numeric keypad's decimal key
inline constexpr int kF1 = 0x70;
inline constexpr int kF24 = 0x87;
}  // namespace vk

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const KeyModifiers&) const = default;
};

// 'Q' with Ctrl -> 0x4051; with Ctrl+Shift -> 0x6051; with Alt -> 0x8051;
// no key (0) -> just the modifier bits.
int shortcutValue(int virtualKey, KeyModifiers modifiers);

// The character that the keyboard translation makes of a key: Enter -> 13;
// Ctrl with a letter -> its control character (Ctrl+M -> 13); otherwise the
// character the layout gives the key (`layoutCharacter`), if any.
std::optional<char32_t> typedCharacter(int virtualKey, KeyModifiers modifiers,
                                       std::optional<char32_t> layoutCharacter);

// The keys an edit field takes for itself, whatever the focus, as every
// field of the system does.
enum class FieldKey {
  kNone,
  kCopy,       // Ctrl+C, Ctrl+Insert: TForm1::copyKey decides what is copied
  kSelectAll,  // Ctrl+A: the whole text is selected
};

// 'C' with Ctrl (and Shift) -> kCopy;  Insert with Ctrl -> kCopy;
// Insert with Ctrl+Shift -> kNone (a paste);  'A' with Ctrl -> kSelectAll;
// anything with Alt, or without Ctrl -> kNone
FieldKey fieldKeyOf(int virtualKey, KeyModifiers modifiers);

enum class KeyRoute {
  kMenuShortcut,          // click `menuItem`, use the key up
  kPressButton,           // click the focused button, use the key up
  kFocusNextSibling,      // use the key up
  kFocusPreviousSibling,  // use the key up
  kTypeSeparator,         // the field takes the decimal separator, as typed
  kPassOn,                // the focused control and the window handle it
};

struct KeyDecision {
  KeyRoute route = KeyRoute::kPassOn;
  std::string_view menuItem{};
  bool operator==(const KeyDecision&) const = default;
};

struct FocusContext {
  bool insideMenuCarrier = false;  // focus on or inside a control carrying pop1
  bool onButton = false;           // the focused control is a button
  bool inTypedField = false;       // the focused control is an edit one types into
};

// The focus context of the control of the description with that name.
// "l1" -> {inside (pAns carries pop1), not a button}; "bb7" -> {inside, button};
// "e1" -> {outside, not a button, typed into}; "bs1a" -> {inside, button}
FocusContext focusContextOf(std::string_view controlName);

// Ctrl+Q in l1 -> {kMenuShortcut, "popFront"}; Ctrl+Q in e1 -> kPassOn;
// Enter on a button -> kPressButton; Right on a button -> kFocusNextSibling;
// the keypad's decimal key in e1 -> kTypeSeparator, in l1 -> kPassOn
KeyDecision routeKey(int virtualKey, KeyModifiers modifiers, const FocusContext& focus);

// The sibling that an arrow key moves the focus to: among `siblings` (in tab
// order), the next or previous one after `current` that can take the focus,
// wrapping around; tab stops do not count. nullopt when there is none.
struct Sibling {
  std::string_view name;
  bool canFocus;  // shown and enabled
};
std::optional<std::string_view> arrowTarget(std::span<const Sibling> siblings,
                                            std::string_view current, bool forward);

// What a right-click (or the context-menu key) on a control opens.
enum class ContextMenu {
  kNone,       // nothing opens
  kEditMenu,   // the edit field's own menu (cut, copy, paste), the toolkit's
  kPopupMenu,  // pop1, on the control `carrier`
};
struct ContextMenuDecision {
  ContextMenu menu = ContextMenu::kNone;
  std::string_view carrier{};  // the control that carries pop1
  bool operator==(const ContextMenuDecision&) const = default;
};

// A control that carries the popup menu opens it; a button passes the click
// on to its parent, so a keypad key opens it on p1; an edit field opens its
// own menu; p2, the bare window and what lies under no carrier open nothing.
// "bb7" -> {kPopupMenu, "p1"}; "bs2b" -> {kPopupMenu, "bs2b"};
// "pAns" -> {kPopupMenu, "pAns"}; "l1", "e1", "s1" -> kEditMenu; "p2" -> kNone
ContextMenuDecision contextMenuFor(std::string_view controlName);

}  // namespace tallyvon
