#include "window/win32/memory_text_windows.h"

#include <windows.h>

namespace tallyvon {

std::optional<AnsiCharacter> decodeCodePageCharacter(unsigned codePage, std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const int length = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[0])) ? 2 : 1;
  if (bytes.size() < static_cast<std::size_t>(length)) return std::nullopt;
  // One character of any code page Windows knows is at most a surrogate pair.
  wchar_t units[4];
  const int count =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, units, 4);
  if (count <= 0) return std::nullopt;
  return AnsiCharacter{std::u16string(units, units + count), static_cast<std::size_t>(length)};
}

std::optional<AnsiCharacter> decodeAnsiCharacter(std::string_view bytes) {
  return decodeCodePageCharacter(GetACP(), bytes);
}

}  // namespace tallyvon
