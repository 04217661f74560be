/*
 * Wraps an error message to the width the screen allows, then sizes the area that shows the lines.
 */
#include "window/form/error_box_layout.h"

#include <algorithm>
#include <utility>

namespace tallyvon {

ErrorBox layOutErrorBox(std::string caption, std::string_view text,
                        const ErrorBoxMetrics& metrics) {
  // The bar's width is held back before it is known whether the area scrolls, since the wrapping
  // has to come first. The floor of 1 keeps the width positive on a tiny screen.
  const int maxTextWidth = std::max(
      1, std::min(kErrorBoxMaxTextWidth, metrics.screenWidth - metrics.chromeWidth -
                                             kErrorBoxScreenMargin - metrics.scrollBarWidth));
  const int maxTextHeight = std::max(
      metrics.lineHeight, metrics.screenHeight - metrics.chromeHeight - kErrorBoxScreenMargin);
  ErrorBox box;
  box.caption = std::move(caption);
  box.lines = wrapMessage(text, maxTextWidth, metrics.textWidth);
  box.area = fitMessageArea(box.lines, metrics.lineHeight, maxTextHeight, metrics.textWidth);
  // A scrolling area keeps room for its bar beside the lines.
  if (box.area.scrolls) box.area.width += metrics.scrollBarWidth;
  return box;
}

}  // namespace tallyvon
