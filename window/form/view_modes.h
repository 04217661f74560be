#pragma once
// The sizes that the keypad and memory views give the window. They are
// client sizes, so the window's inside is exactly 90 or 30 high whatever
// frame the desktop draws; the minimum widths keep 300, 200 and 132 pixels
// inside the frame (the keypad with the memory panel, the keypad alone, the
// top row alone). On a screen of another density each grows with the
// window (screen_scale.h): 180, 60, 600, 400 and 264 at twice the text
// height.

#include "window/form/form_description.h"
#include "window/form/screen_scale.h"

namespace tallyvon {

inline constexpr int kKeypadClientHeight = kFormClientHeight;  // top row and panels
inline constexpr int kTopRowClientHeight = 30;                 // top row alone
inline constexpr int kMinClientWidthBothViews = 300;
inline constexpr int kMinClientWidthKeypad = 200;
inline constexpr int kMinClientWidthTopRow = 132;

// Where every switch and every start leaves the window.
struct ViewState {
  int clientHeight;
  int minHeight;
  int maxHeight;
  int minWidth;
  bool memoryPanelsShown;  // p2 and Pbar
  bool operator==(const ViewState&) const = default;
};

// keypad on, memory on  -> {90, 90, 90, 300, shown}
// keypad on, memory off -> {90, 90, 90, 200, hidden}
// keypad off, memory on -> {30, 30, 30, 132, shown}
// keypad off, memory off-> {30, 30, 30, 132, hidden}
// At text height 15: keypad on, memory on -> {113, 113, 113, 375, shown}.
inline ViewState viewState(bool keypadView, bool memoryView,
                           const ScreenScale& scale = ScreenScale()) {
  const int height = scale.toScreen(keypadView ? kKeypadClientHeight : kTopRowClientHeight);
  const int minWidth =
      scale.toScreen(!keypadView ? kMinClientWidthTopRow
                                 : (memoryView ? kMinClientWidthBothViews : kMinClientWidthKeypad));
  return {height, height, height, minWidth, memoryView};
}

}  // namespace tallyvon
