#include "window/form/message_wrap.h"

#include <algorithm>

namespace tallyvon {

namespace {

// Bytes of the UTF-8 character that starts at `at`; a stray byte counts alone.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
  }
  std::size_t end = at + 1;
  while (end < text.size() && end < at + length &&
         (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    ++end;
  }
  return end - at;
}

}  // namespace

std::vector<std::string> wrapMessage(std::string_view text, int maxWidth, const TextWidth& width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The longest run of whole characters from `start` that fits, and at
    // least one character.
    std::size_t end = start + characterLength(text, start);
    while (end < text.size()) {
      const std::size_t next = end + characterLength(text, end);
      if (width(text.substr(start, next - start)) > maxWidth) break;
      end = next;
    }
    if (end == text.size()) {
      lines.emplace_back(text.substr(start));
      break;
    }
    // Break at the last space that the line reaches, if any.
    const std::size_t space = text.substr(0, end + 1).rfind(' ');
    if (space != std::string_view::npos && space >= start) {
      // The space stays at the end of its line, where it takes no room.
      lines.emplace_back(text.substr(start, space + 1 - start));
      start = space + 1;
    } else {
      lines.emplace_back(text.substr(start, end - start));
      start = end;
    }
  }
  return lines;
}

MessageArea fitMessageArea(const std::vector<std::string>& lines, int lineHeight, int maxHeight,
                           const TextWidth& width) {
  MessageArea area;
  for (const std::string& line : lines) area.width = std::max(area.width, width(line));
  const int height = lineHeight * static_cast<int>(lines.size());
  area.scrolls = height > maxHeight;
  area.height = area.scrolls ? maxHeight : height;
  return area;
}

}  // namespace tallyvon
