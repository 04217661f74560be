#pragma once
// The tab order of the form description: each parent's children in their
// tab order, depth first through the panels.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "window/form/form_description.h"

namespace tallyvon {

// The children of `parent` that have a tab order, sorted by it.
// "p2" -> bs1a, bs1b, bs1c, s1, bs2a, ...
std::vector<std::string_view> childrenInTabOrder(std::string_view parent);

// Every edit, button and list of the window, in the order that Tab walks,
// whether or not it has a tab stop (the window skips those without one).
// -> e1, l1, bAns, bCrear, bBack, bbPlus, ..., bs1a, bs1b, bs1c, s1, ..., h1
std::vector<std::string_view> focusChain();

// The control that has the focus when the window is first shown: the first
// in the focus chain with a tab stop. -> "e1"
std::string_view firstFocus();

// A control that cannot be seen never holds the keyboard focus, so that no
// key acts on it unseen. It cannot be seen when it or a parent is hidden, or
// when it lies wholly outside the window's client area, as the keypad and the
// memory panel do below a client height of 30 while the keypad view is off.

// Whether `bounds`, in the window's client coordinates, overlap a client
// area of that size. {0, 30, 200, 60} in 300x30 -> false; in 300x90 -> true.
bool liesInClientArea(const Bounds& bounds, int clientWidth, int clientHeight);

struct FocusCandidate {
  std::string_view name;
  bool tabStop = false;
  bool canFocus = false;  // shown, enabled and in the client area
};

// Where Tab (forward) or Shift+Tab moves the focus from `current` along the
// focus chain: the next control with a tab stop that can take the focus,
// wrapping around. From a control not in the chain (or none) it starts
// before the first or after the last. nullopt when no control qualifies.
std::optional<std::string_view> tabTarget(std::span<const FocusCandidate> chain,
                                          std::string_view current, bool forward);

// The control that holds the focus after a view switch: the focused one
// while it can still be seen, else the input line "e1". `focused` is empty
// when no control holds it.
std::string_view focusAfterViewSwitch(std::string_view focused, bool focusedCanBeSeen);

}  // namespace tallyvon
