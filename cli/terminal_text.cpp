#include "cli/terminal_text.h"

#include "common/utf8.h"

namespace tallyvon {

namespace {

bool isControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  // U+0080 to U+009F are 0xC2 0x80 to 0xC2 0x9F.
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

}  // namespace

std::string escapedForTerminal(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const Utf8Character c = firstUtf8Character(text.substr(at));
    if (text.size() > limit && at + c.length > limit) break;
    const std::string_view character = text.substr(at, c.length);
    if (!c.valid || isControl(character)) {
      appendEscaped(out, character);
    } else if (character == "\\") {
      out += "\\\\";
    } else {
      out += character;
    }
    at += c.length;
  }
  if (at < text.size()) out += "…";
  return out;
}

std::string quotedForTerminal(std::string_view text, std::size_t limit) {
  std::string out = "'" + escapedForTerminal(text, limit) + "'";
  if (text.size() > limit) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace tallyvon
