#include "window/form/proportional_layout.h"

#include "engine/extended.h"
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
  out.width("Bevel1", proportion(cw, 4, 3) - 2);
  out.width("e1", proportion(cw, 4, 3) - 12);
  out.left("pAns", proportion(cw, 4, 3));
  const int pAnsWidth = out.width("pAns", proportion(cw, 4));
  out.width("l1", pAnsWidth - 6);
}

// Returns the keypad panel's width.
int layOutMemoryPanel(Assignments& out, int cw, int barWidth) {
  const int p1Width = out.width("p1", proportion(cw, 3, 2));
  const int p2Width = out.width("p2", cw - barWidth - p1Width);
  out.left("Pbar", p1Width);
  out.left("p2", p1Width + barWidth);

  // Row 1: three buttons of 15 hundredths each, then the slot up to the edge.
  const int storeWidth = out.width("bs1a", proportion(p2Width, 100, 15));
  const int recallLeft = out.left("bs1b", storeWidth);
  const int recallWidth = out.width("bs1b", proportion(p2Width, 100, 15));
  const int clearLeft = out.left("bs1c", storeWidth + recallWidth);
  const int clearWidth = out.width("bs1c", proportion(p2Width, 100, 15));
  const int slotLeft = out.left("s1", clearLeft + clearWidth);
  const int slotWidth = out.width("s1", p2Width - slotLeft);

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
  const int ansWidth = out.width("bAns", proportion(p1Width, 10, 6));
  const int crearLeft = out.left("bCrear", ansWidth);
  const int crearWidth = out.width("bCrear", proportion(p1Width, 5));
  const int backLeft = out.left("bBack", ansWidth + crearWidth);
  const int backWidth = out.width("bBack", p1Width - backLeft);

  // Row 2: "+" and "-" a third of "=" each, "*" the rest of it; "/" under
  // "CREAR"; the point key half of "BACK", "00" the rest.
  const int plusWidth = out.width("bbPlus", proportion(ansWidth, 3));
  const int minusLeft = out.left("bbMinu", plusWidth);
  const int minusWidth = out.width("bbMinu", proportion(ansWidth, 3));
  const int timesLeft = out.left("bbMalt", plusWidth + minusWidth);
  const int timesWidth = out.width("bbMalt", ansWidth - timesLeft);
  const int divideLeft = out.left("bbDivi", crearLeft);
  const int divideWidth = out.width("bbDivi", crearWidth);
  const int dotLeft = out.left("bbDot", backLeft);
  const int dotWidth = out.width("bbDot", proportion(backWidth, 2));
  const int doubleZeroLeft = out.left("bb00", backLeft + dotWidth);
  const int doubleZeroWidth = out.width("bb00", backWidth - dotWidth);

  // Row 3: each pair of digits splits the key above it, the left one taking
  // half rounded down.
  const int oneWidth = out.width("bb1", proportion(plusWidth, 2));
  out.left("bb2", oneWidth);
  out.width("bb2", plusWidth - oneWidth);
  out.left("bb3", minusLeft);
  const int threeWidth = out.width("bb3", proportion(minusWidth, 2));
  out.left("bb4", minusLeft + threeWidth);
  out.width("bb4", minusWidth - threeWidth);
  out.left("bb5", timesLeft);
  const int fiveWidth = out.width("bb5", proportion(timesWidth, 2));
  out.left("bb6", timesLeft + fiveWidth);
  out.width("bb6", timesWidth - fiveWidth);
  out.left("bb7", divideLeft);
  const int sevenWidth = out.width("bb7", proportion(divideWidth, 2));
  out.left("bb8", divideLeft + sevenWidth);
  out.width("bb8", divideWidth - sevenWidth);
  out.left("bb9", dotLeft);
  out.width("bb9", dotWidth);
  out.left("bb0", doubleZeroLeft);
  out.width("bb0", doubleZeroWidth);
}

void layOutPanels(Assignments& out, const LayoutInputs& in) {
  if (in.keypadView && in.memoryView) {
    layOutKeypad(out, layOutMemoryPanel(out, in.clientWidth, in.barWidth));
  }
  if (in.keypadView && !in.memoryView) {
    layOutKeypad(out, out.width("p1", in.clientWidth));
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
    out.top(kHistoryListName, inputs.historyTop);
    out.left(kHistoryListName, 0);
    out.width(kHistoryListName, inputs.clientWidth);
  }
  return out.take();
}

}  // namespace tallyvon
