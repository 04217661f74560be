#pragma once
// The memory texts of a window whose edit fields hold UTF-16 but whose
// settings file keeps 8-bit texts in the system's ANSI code page, as on
// Windows: a file written on a Japanese system holds its memory texts in
// Shift-JIS (code page 932), while texts this program writes are UTF-8.
//
// Shown: a text that is valid UTF-8 as a whole (ASCII included) is read as
// UTF-8; any other text is read in the ANSI code page, character by
// character. A byte that the code page cannot read either becomes the lone
// unit U+DC80 to U+DCFF, as in field_bytes.h, so that it is kept exactly.
// The choice is made for the whole text, not per run of bytes: Shift-JIS
// often holds short runs that happen to be valid UTF-8, and reading those
// as UTF-8 would garble the text around them.
//
// Saved: a text that still reads as it was shown goes back as the bytes it
// came from, byte for byte, whatever code page they were in; a text the
// user changed is written as UTF-8 (lone units U+DC80 to U+DCFF as their
// bytes; field_bytes.h).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallyvon {

// One character of the ANSI code page: its UTF-16 text and how many bytes
// it took.
struct AnsiCharacter {
  std::u16string text;
  std::size_t length = 1;
};

// Reads the character at the start of the non-empty `bytes` in the ANSI
// code page, or nothing when the code page has none there (a lead byte
// without its trail byte, an unassigned byte). On Windows:
// window/win32/memory_text_windows.h.
using AnsiCharacterDecoder = std::function<std::optional<AnsiCharacter>(std::string_view bytes)>;

// (The examples below are C string literals; the decoder reads Shift-JIS.)
// "12.5" -> u"12.5";  "\xE9\x9B\xBB" (UTF-8) -> u"電";
// "\x93\x64" (Shift-JIS) -> u"電";  "\x93" (a lead byte alone) -> u"\xDC93"
std::u16string memoryTextForDisplay(std::string_view bytes, const AnsiCharacterDecoder& decodeAnsi);

// The bytes to save for a slot that was loaded from `originalBytes` and now
// shows `shownText`: `originalBytes` when memoryTextForDisplay gives
// `shownText` for them, else UTF-8 of `shownText`.
// ("\x93\x64", u"電") -> "\x93\x64";  ("\x93\x64", u"電1") -> "\xE9\x9B\xBB" "1"
std::string memoryTextToSave(std::string_view originalBytes, std::u16string_view shownText,
                             const AnsiCharacterDecoder& decodeAnsi);

}  // namespace tallyvon
