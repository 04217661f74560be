#pragma once
// The memory texts of the Windows window in its UTF-16 edit fields: the
// rule of window/form/memory_text.h on the system's ANSI code page (CP_ACP), so
// that a settings file written on a Japanese Windows shows its Shift-JIS
// texts as Japanese and keeps them byte for byte until the user changes
// them.

#include <optional>
#include <string>
#include <string_view>

#include "window/form/memory_text.h"

namespace tallyvon {

// The character of code page `codePage` at the start of the non-empty
// `bytes`: two bytes after a lead byte of a double-byte code page, else
// one; nothing when MultiByteToWideChar finds no character there.
// (932, "\x93\x64") -> u"電", 2;  (932, "\x93") -> nothing;  (1252, "\xE9") -> u"é", 1
std::optional<AnsiCharacter> decodeCodePageCharacter(unsigned codePage, std::string_view bytes);

// The same in the system's ANSI code page: the decoder the window gives
// memoryTextForDisplay and memoryTextToSave.
std::optional<AnsiCharacter> decodeAnsiCharacter(std::string_view bytes);

}  // namespace tallyvon
