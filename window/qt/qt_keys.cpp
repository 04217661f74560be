/*
 * Translates Qt's key numbers, modifier flags and key text into the values that key routing works
 * with. The functions keep no state, and a key outside the table becomes 0.
 */
#include "window/qt/qt_keys.h"

#include <QList>

namespace tallyvon {

int virtualKeyOf(int qtKey) {
  // Qt numbers letters and digits as their ASCII capitals and digits too.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return qtKey;
  }
  // Both numberings run on without gaps here, so the offset carries over: Qt::Key_F3 is 2 past F1
  // and gives vk::kF1 + 2.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::kF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; after this only the Shift modifier tells the two apart.
    case Qt::Key_Backtab: return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Menu: return vk::kApps;
    default: return 0;
  }
}

KeyModifiers keyModifiersOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
          modifiers.testFlag(Qt::AltModifier)};
}

std::optional<char32_t> layoutCharacterOf(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  // UCS-4 joins a surrogate pair, so a character beyond 16 bits is not cut in half.
  return text.toUcs4().value(0);
}

}  // namespace tallyvon
