#include "window/form/memory_text.h"

#include "common/utf16_bytes.h"
#include "window/form/field_bytes.h"

namespace tallyvon {

std::u16string memoryTextForDisplay(std::string_view bytes,
                                    const AnsiCharacterDecoder& decodeAnsi) {
  if (isValidUtf8(bytes)) return bytesToFieldText(bytes);
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::optional<AnsiCharacter> character = decodeAnsi(bytes.substr(at));
    if (character && character->length >= 1 && character->length <= bytes.size() - at) {
      text += character->text;
      at += character->length;
    } else {
      // Only this byte: the next one may start a readable character. An
      // ASCII byte stays itself but NUL, which no edit field can hold
      // (field_bytes.h); U+DC01 to U+DC7F would have no byte to go back to.
      const auto byte = static_cast<unsigned char>(bytes[at]);
      text.push_back(byte != 0 && byte < 0x80 ? static_cast<char16_t>(byte) : heldByteUnit(byte));
      ++at;
    }
  }
  return text;
}

std::string memoryTextToSave(std::string_view originalBytes, std::u16string_view shownText,
                             const AnsiCharacterDecoder& decodeAnsi) {
  if (memoryTextForDisplay(originalBytes, decodeAnsi) == shownText)
    return std::string(originalBytes);
  return fieldTextToBytes(shownText);
}

}  // namespace tallyvon
