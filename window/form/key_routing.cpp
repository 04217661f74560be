/*
 * Decides what a key press or a context-menu request does, from the key, its modifiers and the
 * form's control descriptions, and returns the decision without acting on it. focusContextOf
 * reduces the focused control and its parents to three flags, which routeKey reads. For a sibling
 * route, arrowTarget finds the control to focus. Nothing is kept between calls.
 */
#include "window/form/key_routing.h"

#include "window/form/form_description.h"

namespace tallyvon {

namespace {

bool isLetterKey(int virtualKey) { return virtualKey >= 'A' && virtualKey <= 'Z'; }

// Relies on the four codes being contiguous: Left 0x25, Up 0x26, Right 0x27, Down 0x28.
bool isArrowKey(int virtualKey) { return virtualKey >= vk::kLeft && virtualKey <= vk::kDown; }

}  // namespace

int shortcutValue(int virtualKey, KeyModifiers modifiers) {
  int value = virtualKey & kShortcutKeyMask;
  if (modifiers.shift) value |= kShortcutShift;
  if (modifiers.ctrl) value |= kShortcutCtrl;
  if (modifiers.alt) value |= kShortcutAlt;
  return value;
}

std::optional<char32_t> typedCharacter(int virtualKey, KeyModifiers modifiers,
                                       std::optional<char32_t> layoutCharacter) {
  if (virtualKey == vk::kReturn && !modifiers.alt) return U'\r';
  // Ctrl with Alt is left to the layout, since Windows reports AltGr as that pair. M gives 77 - 65
  // + 1 = 13.
  if (modifiers.ctrl && !modifiers.alt && isLetterKey(virtualKey)) {
    return static_cast<char32_t>(virtualKey - 'A' + 1);
  }
  return layoutCharacter;
}

FieldKey fieldKeyOf(int virtualKey, KeyModifiers modifiers) {
  if (!modifiers.ctrl || modifiers.alt) return FieldKey::kNone;
  if (virtualKey == 'C' || (virtualKey == vk::kInsert && !modifiers.shift)) return FieldKey::kCopy;
  if (virtualKey == 'A') return FieldKey::kSelectAll;
  return FieldKey::kNone;
}

FocusContext focusContextOf(std::string_view controlName) {
  FocusContext context;
  const ControlDescription* control = findControl(controlName);
  context.onButton = control != nullptr && control->kind == ControlKind::kButton;
  context.inTypedField = control != nullptr && control->kind == ControlKind::kEdit &&
                         control->editStyle == EditStyle::kFramed;
  // The climb starts at the control itself, so a carrier counts as inside; an unknown name leaves
  // all flags false.
  for (; control != nullptr; control = findControl(control->parent)) {
    if (!control->popupMenu.empty()) context.insideMenuCarrier = true;
  }
  return context;
}

KeyDecision routeKey(int virtualKey, KeyModifiers modifiers, const FocusContext& focus) {
  // Tested first, so a menu shortcut wins over the keypad and button rules below.
  if (focus.insideMenuCarrier) {
    if (const MenuItemDescription* item =
            findMenuItemByShortcut(shortcutValue(virtualKey, modifiers))) {
      return {KeyRoute::kMenuShortcut, item->name};
    }
  }
  if (virtualKey == vk::kDecimal && focus.inTypedField && !modifiers.ctrl && !modifiers.alt) {
    return {KeyRoute::kTypeSeparator};
  }
  // An empty decision is kPassOn. Shift is not tested, so Shift+Enter can still press the button.
  if (!focus.onButton || modifiers.ctrl || modifiers.alt) return {};
  if (virtualKey == vk::kReturn) return {KeyRoute::kPressButton};
  if (!isArrowKey(virtualKey)) return {};
  return {virtualKey == vk::kRight || virtualKey == vk::kDown ? KeyRoute::kFocusNextSibling
                                                              : KeyRoute::kFocusPreviousSibling};
}

std::optional<std::string_view> arrowTarget(std::span<const Sibling> siblings,
                                            std::string_view current, bool forward) {
  const auto count = static_cast<std::ptrdiff_t>(siblings.size());
  std::ptrdiff_t at = -1;
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    if (siblings[i].name == current) at = i;
  }
  if (at < 0) return std::nullopt;
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    // % keeps a negative sign, so count is added before the second %: one step back from 0 of 4
    // gives -1, then 3. Steps stop at count - 1, so the starting position is never returned.
    const std::ptrdiff_t i = ((forward ? at + step : at - step) % count + count) % count;
    if (siblings[i].canFocus) return siblings[i].name;
  }
  return std::nullopt;
}

ContextMenuDecision contextMenuFor(std::string_view controlName) {
  for (const ControlDescription* control = findControl(controlName); control != nullptr;
       control = findControl(control->parent)) {
    // Tested before popupMenu, so an edit field gets its own menu even if it carries a popup.
    if (control->kind == ControlKind::kEdit) return {ContextMenu::kEditMenu};
    if (!control->popupMenu.empty()) return {ContextMenu::kPopupMenu, control->name};
    // Only a button hands the click on to its parent; a panel without a
    // menu keeps it.
    if (control->kind != ControlKind::kButton) break;
  }
  return {};
}

}  // namespace tallyvon
