#pragma once
// The proportional layout: from the window's client width, the check marks
// of the keypad and memory views and the width of the bar between the two
// panels, the ordered list of lefts and widths to give the controls. Only
// horizontal geometry changes; tops and heights keep their design values,
// but for the history band's top, which lies below the views above it.
//
// Proportions are formed in extended precision (64-bit significand): the
// quotient first, then its product, each rounded to nearest, then truncated
// toward zero. So a memory panel 420 wide gives buttons 62 wide, one less
// than the exact 15 hundredths, while 421 gives 63.

#include <string_view>
#include <vector>

namespace tallyvon {

enum class GeometryField { kLeft, kWidth, kTop };

struct LayoutAssignment {
  std::string_view control;
  GeometryField field;
  int value;
  bool operator==(const LayoutAssignment&) const = default;
};

struct LayoutInputs {
  int clientWidth = 0;
  bool keypadView = false;   // check mark of popKey
  bool memoryView = false;   // check mark of popMem
  int barWidth = 5;          // current width of Pbar
  bool historyView = false;  // check mark of popHist
  int historyTop = 0;        // the band's top: below the views above it (historyBandTop)
};

// trunc(a / b * c) and trunc(a / b) in extended precision.
// proportion(300, 4, 3) -> 225; proportion(420, 100, 15) -> 62
int proportion(int a, int b, int c);
int proportion(int a, int b);

// The keypad, the bar and the memory panel. Nothing while the keypad view is
// off; the keypad alone across the width while the memory view is off; else
// keypad two thirds, then the bar, then the memory panel up to the edge.
std::vector<LayoutAssignment> panelLayout(const LayoutInputs& inputs);

// What a resize runs: the top row (Bevel1, e1, pAns and l1: the client
// width split 3 : 1), then the panels, then while it is shown the history
// band across the whole width at its top.
// clientWidth 300 -> Bevel1 width 223, e1 width 213, pAns left 225 width 75,
// l1 width 69, then the panels' lines
std::vector<LayoutAssignment> resizeLayout(const LayoutInputs& inputs);

}  // namespace tallyvon
