// Keys, focus and right-clicks: menu shortcuts inside the controls that
// carry the popup menu, Enter and the arrow keys on buttons, Tab along the
// tab order over controls that can be seen, and the popup menu.

#include <vector>

#include "window/form/control_names.h"
#include "window/form/field_bytes.h"
#include "window/form/tab_order.h"
#include "window/form/tform1.h"

namespace tallyvon {

// Decides what a key press does in a fixed order: routeKey's choice for the focused control, then
// the history list's own keys, then Tab; true means the key was used. Arrow and Tab moves list the
// candidates, let a rule pick the target and enter it through focusByKeyboard. Right-clicks and
// mouse presses likewise ask a rule about the control under them.
bool TForm1::keyDown(int virtualKey, KeyModifiers modifiers) {
  const std::string_view focused = host_.focusedControl();
  const KeyDecision decision = routeKey(virtualKey, modifiers, focusContextOf(focused));
  switch (decision.route) {
    case KeyRoute::kMenuShortcut: chooseMenuItem(decision.menuItem); return true;
    case KeyRoute::kPressButton: click(focused); return true;
    case KeyRoute::kFocusNextSibling:
    case KeyRoute::kFocusPreviousSibling:
      moveFocusToSibling(focused, decision.route == KeyRoute::kFocusNextSibling);
      return true;
    case KeyRoute::kTypeSeparator: {
      // Only the first character is reported to typed, before the host types the text, so the text
      // must not be empty.
      const std::u16string separator = bytesToFieldText(keyText(Key::kDot));
      typed(focused, separator.front());
      host_.typeText(focused, separator);
      return true;
    }
    case KeyRoute::kPassOn: break;
  }
  if (focused == controls::kHistoryList && historyKeyDown(virtualKey, modifiers)) return true;
  // Shift reverses the direction; Tab with Ctrl or Alt is not taken here.
  if (virtualKey == vk::kTab && !modifiers.ctrl && !modifiers.alt) {
    moveFocusAlongTabOrder(!modifiers.shift);
    return true;
  }
  return false;
}

void TForm1::focusByKeyboard(std::string_view control) {
  host_.setFocus(control);
  // A framed edit entered by the keyboard has its whole text selected; the
  // result field keeps its caret where it was.
  const ControlDescription& description = *state(control).description;
  if (description.kind == ControlKind::kEdit && description.editStyle == EditStyle::kFramed) {
    host_.selectText(control, {0, host_.fieldText(control).size()});
  }
}

void TForm1::moveFocusToSibling(std::string_view from, bool forward) {
  const ControlDescription* description = findControl(from);
  // A name without a description has no parent to search, so the focus stays.
  if (description == nullptr) return;
  std::vector<Sibling> siblings;
  for (std::string_view name : childrenInTabOrder(description->parent)) {
    const ControlKind kind = state(name).description->kind;
    // Siblings that cannot take the focus stay in the list, marked false, so the order is whole.
    siblings.push_back(
        {name, canBeSeen(name) && (kind == ControlKind::kEdit || kind == ControlKind::kButton)});
  }
  if (auto target = arrowTarget(siblings, from, forward)) focusByKeyboard(*target);
}

void TForm1::moveFocusAlongTabOrder(bool forward) {
  std::vector<FocusCandidate> chain;
  for (std::string_view name : focusChain()) {
    chain.push_back({name, hasTabStop(name), canBeSeen(name)});
  }
  if (auto target = tabTarget(chain, host_.focusedControl(), forward)) focusByKeyboard(*target);
}

void TForm1::keepFocusInSight() {
  const std::string_view focused = host_.focusedControl();
  const std::string_view target = focusAfterViewSwitch(focused, canBeSeen(focused));
  // Set directly, not through focusByKeyboard, so no text gets selected here.
  if (target != focused) host_.setFocus(target);
}

ContextMenu TForm1::contextMenu(std::string_view control, std::optional<ScreenPoint> at) {
  const ContextMenuDecision decision = contextMenuFor(control);
  if (decision.menu == ContextMenu::kPopupMenu) host_.openPopupMenu(decision.carrier, at);
  return decision.menu;
}

bool TForm1::pressMovesFocus(std::string_view control, PressedButton button) {
  const std::optional<PressedControl> kind = pressedControlOf(control);
  // The qualified name calls the free function, as the plain one would find this method; an
  // unknown control counts as kOther.
  return tallyvon::pressMovesFocus(button, kind ? *kind : PressedControl::kOther);
}

}  // namespace tallyvon
