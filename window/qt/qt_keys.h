#pragma once
// Qt's key events in the terms of the toolkit-free key routing: Qt names a
// key by the character of its layout, the routing by its virtual-key code.

#include <QString>
#include <Qt>
#include <optional>

#include "window/form/key_routing.h"

namespace tallyvon {

// The virtual-key code of a Qt key, or 0 for a key the routing never names.
// Qt::Key_Q -> 'Q'; Qt::Key_7 -> '7'; Qt::Key_Return, Qt::Key_Enter -> vk::kReturn;
// Qt::Key_Backtab -> vk::kTab; Qt::Key_Right -> vk::kRight; Qt::Key_F5 -> 0x74
int virtualKeyOf(int qtKey);

KeyModifiers keyModifiersOf(Qt::KeyboardModifiers modifiers);

// The first character of a key event's text, if it has one.
std::optional<char32_t> layoutCharacterOf(const QString& text);

}  // namespace tallyvon
