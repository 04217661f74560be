#include "window/form/message_wrap.h"

#include <algorithm>

#include "common/utf8.h"

namespace tallyvon {

namespace {

// Bytes of the character that starts at `at`, by the one UTF-8 rule; an
// invalid sequence is as long as the part that one U+FFFD stands for.
std::size_t characterLength(std::string_view text, std::size_t at) {
  return firstUtf8Character(text.substr(at)).length;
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
