#pragma once
// Where a key goes, decided before any control sees it:
// 1. As a menu shortcut: the key's shortcut value (key code, plus 0x2000 for
//    Shift, 0x4000 for Ctrl, 0x8000 for Alt) is matched exactly against the
//    popup menu's items, but only while the focus lies on a control that
//    carries the popup menu or inside one. The item is clicked and the key is
//    used up.
// 2. On a focused button: Enter presses it; the arrow keys move the focus to
//    the next (Right, Down) or previous (Left, Up) sibling in tab order.
// 3. Otherwise the key goes on: Tab moves along the tab order, and the key
//    becomes a character for the focused control (for the input line and the
//    result field first to their character handler).

#include <QString>
#include <Qt>
#include <optional>
#include <span>
#include <string_view>

namespace tallyvon {

// Key Q with Ctrl -> 0x4051; with Ctrl+Shift -> 0x6051; with Alt -> 0x8051;
// a key without a key code (F1, an arrow) -> just the modifier bits.
int shortcutValue(int qtKey, Qt::KeyboardModifiers modifiers);

// The character that the keyboard translation makes of a key: Enter -> 13;
// Ctrl with a letter -> its control character (Ctrl+M -> 13); otherwise the
// key's own text, if it has one.
std::optional<char32_t> typedCharacter(int qtKey, Qt::KeyboardModifiers modifiers,
                                       const QString& text);

enum class KeyRoute {
  kMenuShortcut,          // click `menuItem`, use the key up
  kPressButton,           // click the focused button, use the key up
  kFocusNextSibling,      // use the key up
  kFocusPreviousSibling,  // use the key up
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
};

// Ctrl+Q in l1 -> {kMenuShortcut, "popFront"}; Ctrl+Q in e1 -> kPassOn;
// Enter on a button -> kPressButton; Right on a button -> kFocusNextSibling
KeyDecision routeKey(int qtKey, Qt::KeyboardModifiers modifiers, const FocusContext& focus);

// The sibling that an arrow key moves the focus to: among `siblings` (in tab
// order), the next or previous one after `current` that can take the focus,
// wrapping around; tab stops do not count. nullopt when there is none.
struct Sibling {
  std::string_view name;
  bool canFocus;  // shown and enabled
};
std::optional<std::string_view> arrowTarget(std::span<const Sibling> siblings,
                                            std::string_view current, bool forward);

}  // namespace tallyvon
