#pragma once
// How a long message fits a message box that must stay on the screen: its
// lines, broken at spaces where it can and inside a run without one (a
// number of thousands of digits) between whole characters; and the size of
// the text's area, which scrolls when the lines are taller than the screen
// allows. No window system here: the caller measures the text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyvon {

// The width of a piece of text in pixels.
using TextWidth = std::function<int(std::string_view)>;

// Each line at most `maxWidth` wide, not counting a space at its end (a
// single character wider than that takes a line of its own). Joined, the
// lines give the text back. With 10 pixels per character and maxWidth 40:
// "1234567890" -> "1234", "5678", "90"; "ab cd efgh" -> "ab ", "cd ", "efgh".
std::vector<std::string> wrapMessage(std::string_view text, int maxWidth, const TextWidth& width);

struct MessageArea {
  int width = 0;
  int height = 0;
  bool scrolls = false;  // the lines are taller than `height`
  bool operator==(const MessageArea&) const = default;
};

// The area that shows `lines`: as wide as the widest line and as tall as all
// of them, but no taller than `maxHeight`; beyond it the area scrolls.
MessageArea fitMessageArea(const std::vector<std::string>& lines, int lineHeight, int maxHeight,
                           const TextWidth& width);

}  // namespace tallyvon
