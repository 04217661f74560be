#pragma once
// The calculator's texts, which are bytes, in Qt's edit fields: the mapping
// of field_bytes.h on QString. A byte that is no part of valid UTF-8 is held
// as the lone surrogate U+DC80 to U+DCFF, which QLineEdit keeps through
// setText, text(), typing around it, undo and copying within the program,
// and draws as the replacement character.

#include <QString>
#include <string>
#include <string_view>

namespace tallyvon {

// "12.5" -> "12.5";  "caf\xE9" -> "caf" U+DCE9;  "\\x5C" -> "\\x5C"
QString bytesToShownText(std::string_view bytes);

// "caf" U+DCE9 -> "caf\xE9";  "\\xE9" -> "\\xE9";  "é" -> "\xC3\xA9"
std::string shownTextToBytes(const QString& shown);

// The UTF-16 units of `text`, for the rules that work on them.
inline std::u16string_view unitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace tallyvon
