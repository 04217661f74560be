#include "window/form/proportional_layout.h"

#include "engine/extended.h"
#include "window/form/control_names.h"
#include "window/form/form_description.h"

namespace tallyvon {

namespace {

// Collects assignments in the order they are made; each value is also what
// later lines read back, since a control holds the value last given to it.
class Assignments {
 public:
  int left(std::string_view control, int value) {
    return add(control, GeometryField::kLeft, value);
  }
  int width(std::string_view control, int value) {
    return add(control, GeometryField::kWidth, value);
  }
  int top(std::string_view control, int value) { return add(control, GeometryField::kTop, value); }
  std::vector<LayoutAssignment> take() { return std::move(list_); }

 private:
  int add(std::string_view control, GeometryField field, int value) {
    list_.push_back({control, field, value});
    return value;
  }
  std::vector<LayoutAssignment> list_;
};

void layOutTopRow(Assignments& out, int cw) {
  out.width(controls::kInputFrame, proportion(cw, 4, 3) - 2);
  out.width(controls::kInputLine, proportion(cw, 4, 3) - 12);
  out.left(controls::kResultPanel, proportion(cw, 4, 3));
  const int pAnsWidth = out.width(controls::kResultPanel, proportion(cw, 4));
  out.width(controls::kResultField, pAnsWidth - 6);
}

// Returns the keypad panel's width.
int layOutMemoryPanel(Assignments& out, int cw, int barWidth) {
  const int p1Width = out.width(controls::kKeypad, proportion(cw, 3, 2));
  const int p2Width = out.width(controls::kMemoryPanel, cw - barWidth - p1Width);
  out.left(controls::kBar, p1Width);
  out.left(controls::kMemoryPanel, p1Width + barWidth);

  // Row 1: three buttons of 15 hundredths each, then the slot up to the edge.
  const int storeWidth = out.width(controls::kStore1, proportion(p2Width, 100, 15));
  const int recallLeft = out.left(controls::kRecall1, storeWidth);
  const int recallWidth = out.width(controls::kRecall1, proportion(p2Width, 100, 15));
  const int clearLeft = out.left(controls::kClear1, storeWidth + recallWidth);
  const int clearWidth = out.width(controls::kClear1, proportion(p2Width, 100, 15));
  const int slotLeft = out.left(controls::kSlot1, clearLeft + clearWidth);
  const int slotWidth = out.width(controls::kSlot1, p2Width - slotLeft);

  // The other rows copy row 1.
  for (const MemorySlotDescription& row : memorySlots().subspan(1)) {
    out.width(row.store, storeWidth);
    out.left(row.recall, recallLeft);
    out.width(row.recall, recallWidth);
    out.left(row.clear, clearLeft);
    out.width(row.clear, clearWidth);
    out.left(row.slot, slotLeft);
    out.width(row.slot, slotWidth);
  }
  return p1Width;
}

void layOutKeypad(Assignments& out, int p1Width) {
  // Row 1: "=" six tenths, "CREAR" one fifth, "BACK" the rest.
  const int ansWidth = out.width(controls::kEquals, proportion(p1Width, 10, 6));
  const int crearLeft = out.left(controls::kClearAll, ansWidth);
  const int crearWidth = out.width(controls::kClearAll, proportion(p1Width, 5));
  const int backLeft = out.left(controls::kBack, ansWidth + crearWidth);
  const int backWidth = out.width(controls::kBack, p1Width - backLeft);

  // Row 2: "+" and "-" a third of "=" each, "*" the rest of it; "/" under
  // "CREAR"; the point key half of "BACK", "00" the rest.
  const int plusWidth = out.width(controls::kPlus, proportion(ansWidth, 3));
  const int minusLeft = out.left(controls::kMinus, plusWidth);
  const int minusWidth = out.width(controls::kMinus, proportion(ansWidth, 3));
  const int timesLeft = out.left(controls::kTimes, plusWidth + minusWidth);
  const int timesWidth = out.width(controls::kTimes, ansWidth - timesLeft);
  const int divideLeft = out.left(controls::kDivide, crearLeft);
  const int divideWidth = out.width(controls::kDivide, crearWidth);
  const int dotLeft = out.left(controls::kDot, backLeft);
  const int dotWidth = out.width(controls::kDot, proportion(backWidth, 2));
  const int doubleZeroLeft = out.left(controls::kDoubleZero, backLeft + dotWidth);
  const int doubleZeroWidth = out.width(controls::kDoubleZero, backWidth - dotWidth);

  // Row 3: each pair of digits splits the key above it, the left one taking
  // half rounded down.
  const int oneWidth = out.width(controls::kDigit1, proportion(plusWidth, 2));
  out.left(controls::kDigit2, oneWidth);
  out.width(controls::kDigit2, plusWidth - oneWidth);
  out.left(controls::kDigit3, minusLeft);
  const int threeWidth = out.width(controls::kDigit3, proportion(minusWidth, 2));
  out.left(controls::kDigit4, minusLeft + threeWidth);
  out.width(controls::kDigit4, minusWidth - threeWidth);
  out.left(controls::kDigit5, timesLeft);
  const int fiveWidth = out.width(controls::kDigit5, proportion(timesWidth, 2));
  out.left(controls::kDigit6, timesLeft + fiveWidth);
  out.width(controls::kDigit6, timesWidth - fiveWidth);
  out.left(controls::kDigit7, divideLeft);
  const int sevenWidth = out.width(controls::kDigit7, proportion(divideWidth, 2));
  out.left(controls::kDigit8, divideLeft + sevenWidth);
  out.width(controls::kDigit8, divideWidth - sevenWidth);
  out.left(controls::kDigit9, dotLeft);
  out.width(controls::kDigit9, dotWidth);
  out.left(controls::kDigit0, doubleZeroLeft);
  out.width(controls::kDigit0, doubleZeroWidth);
}

void layOutPanels(Assignments& out, const LayoutInputs& in) {
  if (in.keypadView && in.memoryView) {
    layOutKeypad(out, layOutMemoryPanel(out, in.clientWidth, in.barWidth));
  }
  if (in.keypadView && !in.memoryView) {
    layOutKeypad(out, out.width(controls::kKeypad, in.clientWidth));
  }
}

}  // namespace

// The engine's extended type, not the host's long double: the pixels must
// come out the same on a machine without the x87 unit.
int proportion(int a, int b, int c) {
  const Extended quotient = Extended::fromInt(a) / Extended::fromInt(b);
  const Extended product = quotient * Extended::fromInt(c);
  return static_cast<int>(product.truncated().toInt64());
}

int proportion(int a, int b) {
  const Extended quotient = Extended::fromInt(a) / Extended::fromInt(b);
  return static_cast<int>(quotient.truncated().toInt64());
}

std::vector<LayoutAssignment> panelLayout(const LayoutInputs& inputs) {
  Assignments out;
  layOutPanels(out, inputs);
  return out.take();
}

std::vector<LayoutAssignment> resizeLayout(const LayoutInputs& inputs) {
  Assignments out;
  layOutTopRow(out, inputs.clientWidth);
  layOutPanels(out, inputs);
  if (inputs.historyView) {
    out.top(controls::kHistoryList, inputs.historyTop);
    out.left(controls::kHistoryList, 0);
    out.width(controls::kHistoryList, inputs.clientWidth);
  }
  return out.take();
}

}  // namespace tallyvon
