#pragma once
// How a window built for 96 pixels per inch and a text height of 12 takes
// the screen it is shown on: the window's font height first follows the
// screen's pixels per inch; then, where the text height of that font is not
// 12, every place, size and font of the window grows by the text height
// over 12. A front end that draws in screen pixels keeps the window's
// geometry in these design units and converts at the window system's edge,
// so that layout, size limits and the settings file stay the same on every
// screen.

namespace tallyvon {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 12;

// a * b / c rounded to nearest, halves away from zero, as Windows' MulDiv.
// (300, 25, 12) -> 625;  (-12, 144, 96) -> -18;  (5, 1, 2) -> 3
int mulDivRounded(int a, int b, int c);

// The window font's height on a screen of `pixelsPerInch`.
// 96 -> -12;  120 -> -15;  144 -> -18;  192 -> -24
int windowFontHeight(int describedHeight, int pixelsPerInch);

class ScreenScale {
 public:
  // `textHeight`: the height of a line of text in the window's font as the
  // screen draws it. 12 -> 1:1; 24 -> 2:1
  explicit ScreenScale(int textHeight = kDesignTextHeight);

  int textHeight() const { return textHeight_; }
  bool isIdentity() const { return textHeight_ == kDesignTextHeight; }

  // Design units to screen pixels: 300 -> 600 at text height 24.
  int toScreen(int designValue) const;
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
