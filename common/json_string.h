#pragma once
// Texts as JSON strings, the one way tallyvon-eval's reports and the
// history file write them: quote, backslash and control characters
// escaped, everything else as it stands, so that a string never spans
// lines and a UTF-8 text stays readable.

#include <cstddef>
#include <string_view>

#include "common/utf8.h"

namespace tallyvon {

// Appends `text` as a JSON string, quotes included, to `out`, which takes
// append(std::string_view) and either push_back(char) or append(char).
// Every invalid UTF-8 sequence becomes U+FFFD, as firstUtf8Character
// cuts them.
// a"b\ -> "a\"b\\";  a tab -> "\t";  byte 01 -> "\u0001";  byte FF -> the
// three bytes of U+FFFD (EF BF BD) in quotes
template <class Out>
void appendJsonString(Out& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto put = [&out](char c) {
    if constexpr (requires { out.push_back(c); }) {
      out.push_back(c);
    } else {
      out.append(c);
    }
  };
  put('"');
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of plain ASCII go over whole.
    std::size_t plain = at;
    while (plain < text.size()) {
      const auto b = static_cast<unsigned char>(text[plain]);
      if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
      ++plain;
    }
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
      switch (b) {
        case '"': out.append(std::string_view("\\\"")); break;
        case '\\': out.append(std::string_view("\\\\")); break;
        case '\b': out.append(std::string_view("\\b")); break;
        case '\f': out.append(std::string_view("\\f")); break;
        case '\n': out.append(std::string_view("\\n")); break;
        case '\r': out.append(std::string_view("\\r")); break;
        case '\t': out.append(std::string_view("\\t")); break;
        default:
          out.append(std::string_view("\\u00"));
          put(kHex[b >> 4]);
          put(kHex[b & 0xF]);
      }
      ++at;
      continue;
    }
    const Utf8Character c = firstUtf8Character(text.substr(at));
    out.append(c.valid ? text.substr(at, c.length) : std::string_view("\xEF\xBF\xBD"));  // U+FFFD
    at += c.length;
  }
  put('"');
}

}  // namespace tallyvon
