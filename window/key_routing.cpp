#include "window/key_routing.h"

#include <QList>

#include "window/form_description.h"

namespace tallyvon {

namespace {

bool isLetterKey(int qtKey) { return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z; }
bool isDigitKey(int qtKey) { return qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9; }
bool isEnterKey(int qtKey) { return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter; }

// The key's code in the shortcut value: letters and digits are their ASCII
// capitals and digits, as Qt numbers them too.
int keyCode(int qtKey) {
  if (isLetterKey(qtKey) || isDigitKey(qtKey)) return qtKey;
  if (isEnterKey(qtKey)) return 0x0D;
  if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) return 0x09;
  if (qtKey == Qt::Key_Space) return 0x20;
  return 0;
}

bool hasCtrlOrAlt(Qt::KeyboardModifiers modifiers) {
  return modifiers & (Qt::ControlModifier | Qt::AltModifier);
}

}  // namespace

int shortcutValue(int qtKey, Qt::KeyboardModifiers modifiers) {
  int value = keyCode(qtKey);
  if (modifiers & Qt::ShiftModifier) value |= kShortcutShift;
  if (modifiers & Qt::ControlModifier) value |= kShortcutCtrl;
  if (modifiers & Qt::AltModifier) value |= kShortcutAlt;
  return value;
}

std::optional<char32_t> typedCharacter(int qtKey, Qt::KeyboardModifiers modifiers,
                                       const QString& text) {
  if (isEnterKey(qtKey) && !(modifiers & Qt::AltModifier)) return U'\r';
  if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && isLetterKey(qtKey)) {
    return static_cast<char32_t>(qtKey - Qt::Key_A + 1);
  }
  if (text.isEmpty()) return std::nullopt;
  return text.toUcs4().value(0);
}

KeyDecision routeKey(int qtKey, Qt::KeyboardModifiers modifiers, const FocusContext& focus) {
  if (focus.insideMenuCarrier) {
    if (const MenuItemDescription* item = findMenuItemByShortcut(shortcutValue(qtKey, modifiers))) {
      return {KeyRoute::kMenuShortcut, item->name};
    }
  }
  if (!focus.onButton || hasCtrlOrAlt(modifiers)) return {};
  if (isEnterKey(qtKey)) return {KeyRoute::kPressButton};
  switch (qtKey) {
    case Qt::Key_Right:
    case Qt::Key_Down: return {KeyRoute::kFocusNextSibling};
    case Qt::Key_Left:
    case Qt::Key_Up: return {KeyRoute::kFocusPreviousSibling};
    default: return {};
  }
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
    const std::ptrdiff_t i = ((forward ? at + step : at - step) % count + count) % count;
    if (siblings[i].canFocus) return siblings[i].name;
  }
  return std::nullopt;
}

}  // namespace tallyvon
