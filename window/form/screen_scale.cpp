/*
 * Integer arithmetic that carries lengths between the design's units and a screen's pixels. Unless
 * the scale is 1:1, conversions go through mulDivRounded, so both directions share one rounding.
 */
#include "window/form/screen_scale.h"

#include <cstdint>
#include <cstdlib>

namespace tallyvon {

int mulDivRounded(int a, int b, int c) {
  if (c == 0) return 0;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t divisor = c;
  const bool negative = (product < 0) != (divisor < 0);
  // Adding half the divisor before the truncating division rounds the magnitude, and the sign goes
  // back on last: (-12, 144, 96) gives (1728 + 48) / 96 = 18, then -18.
  const std::int64_t magnitude =
      (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int windowFontHeight(int describedHeight, int pixelsPerInch) {
  if (pixelsPerInch <= 0 || pixelsPerInch == kDesignPixelsPerInch) return describedHeight;
  return mulDivRounded(describedHeight, pixelsPerInch, kDesignPixelsPerInch);
}

int textHeightForDensity(int pixelsPerInch) {
  return -windowFontHeight(-kDesignTextHeight, pixelsPerInch);
}

// A height of 0 or less falls back to the design's, so toDesign never divides by zero.
ScreenScale::ScreenScale(int textHeight)
    : textHeight_(textHeight > 0 ? textHeight : kDesignTextHeight) {}

int ScreenScale::toScreen(int designValue) const {
  if (isIdentity()) return designValue;
  return mulDivRounded(designValue, textHeight_, kDesignTextHeight);
}

// Widths can differ from a directly scaled one: at text height 15, left 1 and width 1 give edges 1
// and 3, so width 2.
Bounds ScreenScale::toScreen(const Bounds& design) const {
  const int left = toScreen(design.left);
  const int top = toScreen(design.top);
  return {left, top, toScreen(design.left + design.width) - left,
          toScreen(design.top + design.height) - top};
}

WindowSize ScreenScale::toScreen(WindowSize design) const {
  return {toScreen(design.width), toScreen(design.height)};
}

int ScreenScale::toDesign(int screenValue) const {
  if (isIdentity()) return screenValue;
  return mulDivRounded(screenValue, kDesignTextHeight, textHeight_);
}

}  // namespace tallyvon
