#pragma once
// How a window built for 96 pixels per inch and a text height of 12 takes
// the screen it is shown on: the window's font height first follows the
// screen's pixels per inch; then, where the text height of that font is not
// 12, every place, size and font of the controls, the client size and the
// size limits of the views grow by the text height over 12, once, as the
// window is built. From there on the window works in the screen's pixels:
// the layout runs on the real client width, and the settings file keeps the
// place and the width in pixels, so that it means the same on every screen.
//
// Rounding: each value to the nearest pixel, halves away from zero; a
// control's right and bottom edges are rounded, not its width and height,
// so that controls that meet in the description meet on every screen.

#include "window/form/form_description.h"
#include "window/form/size_limits.h"

namespace tallyvon {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 12;

// a * b / c rounded to nearest, halves away from zero, as Windows' MulDiv.
// (300, 25, 12) -> 625;  (-12, 144, 96) -> -18;  (5, 1, 2) -> 3
int mulDivRounded(int a, int b, int c);

// The window font's height on a screen of `pixelsPerInch`.
// 96 -> -12;  120 -> -15;  144 -> -18;  192 -> -24
int windowFontHeight(int describedHeight, int pixelsPerInch);

// The text height of the window's font on a screen of `pixelsPerInch`, for
// a window system that scales fonts by the density alone.
// 96 -> 12;  120 -> 15;  144 -> 18;  192 -> 24
int textHeightForDensity(int pixelsPerInch);

class ScreenScale {
 public:
  // `textHeight`: the height of a line of text in the window's font as the
  // screen draws it. 12 -> 1:1; 24 -> 2:1
  explicit ScreenScale(int textHeight = kDesignTextHeight);

  int textHeight() const { return textHeight_; }
  bool isIdentity() const { return textHeight_ == kDesignTextHeight; }

  // Design units to screen pixels: 300 -> 600 at text height 24.
  int toScreen(int designValue) const;
  // A control's bounds, by its edges: {5, 5, 228, 20} -> {6, 6, 285, 25}
  // at text height 15 (the right edge 233 -> 291).
  Bounds toScreen(const Bounds& design) const;
  WindowSize toScreen(WindowSize design) const;
  // Screen pixels back to design units, the inverse of toScreen where one
  // exists: 600 -> 300 and 602 -> 301 at text height 24.
  int toDesign(int screenValue) const;
  // A control's font height: -17 -> -34 at text height 24; 0 (the parent's
  // font) stays 0.
  int fontHeight(int describedHeight) const { return toScreen(describedHeight); }

 private:
  int textHeight_;
};

}  // namespace tallyvon
