#pragma once
// Texts as JSON strings, the one way tallyvon-eval's reports and the
// history file write them: quote, backslash and control characters
// escaped, everything else as it stands, so that a string never spans
// lines and a UTF-8 text stays readable.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/utf8.h"

namespace tallyvon {

// The bytes that stand for themselves inside a JSON string: ASCII but the
// control characters, the quote and the backslash.
inline constexpr std::array<bool, 256> kPlainInJsonString = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
  return plain;
}();

// Where the run of such bytes from `at` ends: eight at a time while none of
// the eight is another byte, then one by one.
// ("a\"b", 0) -> 1;  ("abc", 0) -> 3;  ("a\xC3\xA9", 0) -> 1
inline std::size_t endOfPlainJsonRun(std::string_view text, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  // The high bit of each byte of `v` that is less than `n` (n <= 0x80; only
  // meant for bytes below 0x80, which is all that is asked here).
  const auto below = [](std::uint64_t v, std::uint64_t n) { return (v - kOnes * n) & ~v; };
  for (; text.size() - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t other = (word | below(word, 0x20) | below(word ^ (kOnes * '"'), 1) |
                                 below(word ^ (kOnes * '\\'), 1)) &
                                kHighBits;
    if (other != 0) break;
  }
  while (at < text.size() && kPlainInJsonString[static_cast<unsigned char>(text[at])]) ++at;
  return at;
}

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
    const std::size_t plain = endOfPlainJsonRun(text, at);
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
