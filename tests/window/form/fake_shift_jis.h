#pragma once
// A small Shift-JIS for the tests of memory texts in an ANSI code page:
// ASCII, half-width katakana at 0xA1 to 0xDF, and a few double-byte
// characters; every other lead and trail pair is unassigned, as are 0x80,
// 0xA0 and 0xFD to 0xFF.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "window/form/memory_text.h"

namespace tallyvon {

inline std::optional<AnsiCharacter> fakeShiftJis(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return AnsiCharacter{std::u16string(1, lead), 1};
  if (lead >= 0xA1 && lead <= 0xDF)
    return AnsiCharacter{std::u16string(1, char16_t(0xFF61 + lead - 0xA1)), 1};
  const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  if (!isLead || bytes.size() < 2) return std::nullopt;
  static const std::map<std::string, std::u16string> pairs = {{"\x93\x64", u"電"},
                                                              {"\x82\xA0", u"あ"},
                                                              {"\x83\x41", u"ア"},
                                                              {"\x83\x81", u"メ"},
                                                              {"\x83\x82", u"モ"}};
  const auto found = pairs.find(std::string(bytes.substr(0, 2)));
  if (found == pairs.end()) return std::nullopt;
  return AnsiCharacter{found->second, 2};
}

}  // namespace tallyvon
