#pragma once
// The sizes that the keypad and memory views give the window. They are
// client sizes, so the window's inside is exactly 90 or 30 high whatever
// frame the desktop draws; the minimum widths keep 300, 200 and 132 pixels
// inside the frame (the keypad with the memory panel, the keypad alone, the
// top row alone).

namespace tallyvon {

inline constexpr int kKeypadClientHeight = 90;  // top row and panels
inline constexpr int kTopRowClientHeight = 30;  // top row alone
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
constexpr ViewState viewState(bool keypadView, bool memoryView) {
  if (keypadView) {
    return {kKeypadClientHeight, kKeypadClientHeight, kKeypadClientHeight,
            memoryView ? kMinClientWidthBothViews : kMinClientWidthKeypad, memoryView};
  }
  return {kTopRowClientHeight, kTopRowClientHeight, kTopRowClientHeight, kMinClientWidthTopRow,
          memoryView};
}

}  // namespace tallyvon
