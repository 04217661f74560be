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
// The history band below the panels (or the top row): five rows of the
// list and its frame. It adds to the height of every view, as the keypad
// does; the widths stay.
inline constexpr int kHistoryBandHeight = 80;
// The rows that PageUp and PageDown move the history's selection by.
inline constexpr int kHistoryPageRows = 4;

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
// With the history view each height grows by the band:
// keypad on, memory on, history -> {170, 170, 170, 300, shown}
inline ViewState viewState(bool keypadView, bool memoryView,
                           const ScreenScale& scale = ScreenScale(), bool historyView = false) {
  const int above = keypadView ? kKeypadClientHeight : kTopRowClientHeight;
  // By the band's edges, as a control's: its bottom is the window's.
  const int height = scale.toScreen(above + (historyView ? kHistoryBandHeight : 0));
  const int minWidth =
      scale.toScreen(!keypadView ? kMinClientWidthTopRow
                                 : (memoryView ? kMinClientWidthBothViews : kMinClientWidthKeypad));
  // The band lies where the panels would with the keypad view off: they go.
  return {height, height, height, minWidth, memoryView && (keypadView || !historyView)};
}

// Whether the keypad panel p1 is shown: always but under the history band,
// which lies where it would with the keypad view off. (Otherwise, with the
// keypad view off, it lies below the client area.)
inline bool keypadPanelShown(bool keypadView, bool historyView) {
  return keypadView || !historyView;
}

// The history band's top: the height of the views above it.
// keypad on -> 90; off -> 30; keypad on at text height 15 -> 113
inline int historyBandTop(bool keypadView, const ScreenScale& scale = ScreenScale()) {
  return scale.toScreen(keypadView ? kKeypadClientHeight : kTopRowClientHeight);
}

}  // namespace tallyvon
