#pragma once
// Settings files saved in UTF-16, as Notepad saves "Unicode" (little-endian)
// and "Unicode big endian", built from their text.

#include <string>
#include <string_view>

namespace tallyvon::testing {

enum class ByteOrder { kLittleEndian, kBigEndian };

// The file's bytes: the byte-order mark, then each unit of `text`.
inline std::string utf16File(std::u16string_view text, ByteOrder order) {
  const bool big = order == ByteOrder::kBigEndian;
  std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes.push_back(big ? high : low);
    bytes.push_back(big ? low : high);
  }
  return bytes;
}

// `text` with every "\n" made `lineEnd`.
inline std::u16string withLineEnds(std::u16string_view text, std::u16string_view lineEnd) {
  std::u16string out;
  for (const char16_t unit : text) {
    if (unit == u'\n') {
      out += lineEnd;
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

}  // namespace tallyvon::testing
