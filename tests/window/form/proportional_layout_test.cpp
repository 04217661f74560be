// The proportional layout against its worked examples, computed without a
// window: every run starts from the design geometry of the form description.

#include "window/form/proportional_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/float_environment.h"
#include "window/form/form_description.h"

namespace tallyvon {
namespace {

// The layout only moves and resizes controls horizontally, so tops and heights are left out.
struct LeftWidth {
  int left;
  int width;
  bool operator==(const LeftWidth&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LeftWidth& g) {
  return out << g.left << " / " << g.width;
}

using Geometry = std::map<std::string, LeftWidth, std::less<>>;

// Built anew for each run, so no result depends on an earlier run, and a control that the run does
// not set keeps its design values.
Geometry designGeometry() {
  Geometry geometry;
  for (const ControlDescription& c : formControls()) {
    geometry[std::string(c.name)] = {c.bounds.left, c.bounds.width};
  }
  return geometry;
}

// Applies a run to the design geometry; also returns which controls it set.
Geometry run(const LayoutInputs& inputs, std::map<std::string, bool>* touched = nullptr) {
  Geometry geometry = designGeometry();
  for (const LayoutAssignment& a : resizeLayout(inputs)) {
    // at() throws for a name that the form description lacks, so a misspelt control in the layout
    // fails the test instead of adding an entry.
    LeftWidth& g = geometry.at(std::string(a.control));
    (a.field == GeometryField::kLeft ? g.left : g.width) = a.value;
    // Only controls that the run sets get an entry, which lets a caller tell "set to the same
    // value" from "not set".
    if (touched) (*touched)[std::string(a.control)] = true;
  }
  return geometry;
}

// One row of the worked examples: design, CW 300 both views, CW 400 both
// views, CW 300 memory view off (nullopt: the run does not set it).
struct ExampleRow {
  const char* control;
  LeftWidth design;
  LeftWidth both300;
  LeftWidth both400;
  std::optional<LeftWidth> keypad300;
};

// Worked through for a client width of 400: pAns is 400 / 4 = 100 wide and l1 six less, 94. p1 is
// 400 * 2 / 3 = 266, Pbar follows at 266, and p2 starts 5 later at 271 and takes the remaining
// 129. In p1, bAns gets six tenths, 159, and bCrear a fifth, 53; bBack takes what is left, 266 -
// 212 = 54, so truncation leaves no gap at the right edge.
const ExampleRow kExamples[] = {
    {"Bevel1", {0, 238}, {0, 223}, {0, 298}, LeftWidth{0, 223}},
    {"e1", {5, 228}, {5, 213}, {5, 288}, LeftWidth{5, 213}},
    {"pAns", {240, 60}, {225, 75}, {300, 100}, LeftWidth{225, 75}},
    {"l1", {3, 54}, {3, 69}, {3, 94}, LeftWidth{3, 69}},
    {"p1", {0, 200}, {0, 200}, {0, 266}, LeftWidth{0, 300}},
    {"Pbar", {200, 5}, {200, 5}, {266, 5}, std::nullopt},
    {"p2", {205, 100}, {205, 95}, {271, 129}, std::nullopt},
    {"bs1a", {0, 15}, {0, 14}, {0, 19}, std::nullopt},
    {"bs1b", {15, 15}, {14, 14}, {19, 19}, std::nullopt},
    {"bs1c", {30, 15}, {28, 14}, {38, 19}, std::nullopt},
    {"s1", {45, 50}, {42, 53}, {57, 72}, std::nullopt},
    {"bAns", {0, 120}, {0, 120}, {0, 159}, LeftWidth{0, 180}},
    {"bCrear", {120, 40}, {120, 40}, {159, 53}, LeftWidth{180, 60}},
    {"bBack", {160, 40}, {160, 40}, {212, 54}, LeftWidth{240, 60}},
    {"bbPlus", {0, 40}, {0, 40}, {0, 53}, LeftWidth{0, 60}},
    {"bbMinu", {40, 40}, {40, 40}, {53, 53}, LeftWidth{60, 60}},
    {"bbMalt", {80, 40}, {80, 40}, {106, 53}, LeftWidth{120, 60}},
    {"bbDivi", {120, 40}, {120, 40}, {159, 53}, LeftWidth{180, 60}},
    {"bbDot", {160, 20}, {160, 20}, {212, 27}, LeftWidth{240, 30}},
    {"bb00", {180, 20}, {180, 20}, {239, 27}, LeftWidth{270, 30}},
    {"bb1", {0, 20}, {0, 20}, {0, 26}, LeftWidth{0, 30}},
    {"bb2", {20, 20}, {20, 20}, {26, 27}, LeftWidth{30, 30}},
    {"bb3", {40, 20}, {40, 20}, {53, 26}, LeftWidth{60, 30}},
    {"bb4", {60, 20}, {60, 20}, {79, 27}, LeftWidth{90, 30}},
    {"bb5", {80, 20}, {80, 20}, {106, 26}, LeftWidth{120, 30}},
    {"bb6", {100, 20}, {100, 20}, {132, 27}, LeftWidth{150, 30}},
    {"bb7", {120, 20}, {120, 20}, {159, 26}, LeftWidth{180, 30}},
    {"bb8", {140, 20}, {140, 20}, {185, 27}, LeftWidth{210, 30}},
    {"bb9", {160, 20}, {160, 20}, {212, 27}, LeftWidth{240, 30}},
    {"bb0", {180, 20}, {180, 20}, {239, 27}, LeftWidth{270, 30}},
};

class LayoutTest : public ::testing::Test {
 protected:
  // The proportions depend on the floating-point precision in force, so it must be set before any
  // layout is computed.
  void SetUp() override { initFloatEnvironment(); }
};

TEST_F(LayoutTest, WorkedExamplesMatchEveryControl) {
  std::map<std::string, bool> keypadTouched;
  const Geometry design = designGeometry();
  // The inputs are the client width, whether the keypad view and the memory view are on, and the
  // width of the bar between the two panels.
  const Geometry both300 = run({300, true, true, 5});
  const Geometry both400 = run({400, true, true, 5});
  const Geometry keypad300 = run({300, true, false, 5}, &keypadTouched);
  for (const ExampleRow& row : kExamples) {
    SCOPED_TRACE(row.control);
    EXPECT_EQ(design.at(row.control), row.design);
    EXPECT_EQ(both300.at(row.control), row.both300);
    EXPECT_EQ(both400.at(row.control), row.both400);
    if (row.keypad300) {
      EXPECT_EQ(keypad300.at(row.control), *row.keypad300);
    } else {
      // The geometry still holds design values for a control the run skips, so comparing it would
      // prove nothing; the record of what was set has to be checked.
      EXPECT_FALSE(keypadTouched.contains(row.control));
    }
  }
}

// The worked examples list only row one, so this is what covers the other two rows.
TEST_F(LayoutTest, MemoryRowsTwoAndThreeCopyRowOne) {
  const Geometry g = run({400, true, true, 5});
  for (const char* column : {"a", "b", "c"}) {
    EXPECT_EQ(g.at(std::string("bs2") + column), g.at(std::string("bs1") + column)) << column;
    EXPECT_EQ(g.at(std::string("bs3") + column), g.at(std::string("bs1") + column)) << column;
  }
  EXPECT_EQ(g.at("s2"), g.at("s1"));
  EXPECT_EQ(g.at("s3"), g.at("s1"));
}

struct MemoryWidthCase {
  const char* name;
  int clientWidth;
  int panelWidth;
  int buttonWidth;
};

class MemoryButtonWidthTest : public ::testing::TestWithParam<MemoryWidthCase> {
 protected:
  // This fixture derives from TestWithParam and not from LayoutTest, so it has to set up the
  // floating-point environment itself.
  void SetUp() override { initFloatEnvironment(); }
};

// A panel width of 420 should give 420 * 15 / 100 = 63, but the extended quotient 4.2 is inexact
// and the product ends just below 63, so truncation gives 62. At 421 the value is about 63.15 and
// gives 63. The edit absorbs the difference: 420 - 3 * 62 = 234, then 421 - 3 * 63 = 232.
TEST_P(MemoryButtonWidthTest, FifteenHundredthsInExtendedPrecision) {
  const MemoryWidthCase& c = GetParam();
  const Geometry g = run({c.clientWidth, true, true, 5});
  const int w = c.buttonWidth;
  EXPECT_EQ(g.at("p2").width, c.panelWidth);
  EXPECT_EQ(g.at("bs1a"), (LeftWidth{0, w}));
  EXPECT_EQ(g.at("bs1b"), (LeftWidth{w, w}));
  EXPECT_EQ(g.at("bs1c"), (LeftWidth{2 * w, w}));
  EXPECT_EQ(g.at("s1"), (LeftWidth{3 * w, c.panelWidth - 3 * w}));
  EXPECT_EQ(g.at("p2").left + g.at("p2").width, c.clientWidth);
}

INSTANTIATE_TEST_SUITE_P(PanelWidths420And421, MemoryButtonWidthTest,
                         ::testing::Values(MemoryWidthCase{"cw1273_panel420", 1273, 420, 62},
                                           MemoryWidthCase{"cw1274_panel420", 1274, 420, 62},
                                           MemoryWidthCase{"cw1275_panel420", 1275, 420, 62},
                                           MemoryWidthCase{"cw1276_panel421", 1276, 421, 63}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, OnlyFivePanelWidthsUpTo5000FallShortOfTheExactValue) {
  std::vector<int> shortWidths;
  for (int panel = 1; panel <= 5000; ++panel) {
    // Integer arithmetic gives the true truncated value; at 5000 the product is only 75000, far
    // from overflow.
    const int exact = panel * 15 / 100;
    const int got = proportion(panel, 100, 15);
    if (got != exact) {
      EXPECT_EQ(got, exact - 1) << panel;
      shortWidths.push_back(panel);
    }
  }
  // In all five the exact value is a whole number, such as 63 for 420 or 126 for 840, which is
  // where a tiny shortfall costs a full unit. The list pins the rounding: computing in another
  // precision or multiplying first could change it.
  EXPECT_EQ(shortWidths, (std::vector<int>{420, 840, 1680, 3260, 3360}));
  EXPECT_EQ(proportion(840, 100, 15), 125);
  EXPECT_EQ(proportion(1680, 100, 15), 251);
  EXPECT_EQ(proportion(3260, 100, 15), 488);
  EXPECT_EQ(proportion(3360, 100, 15), 503);
}

// Every other proportion of the layout is the exact fraction, truncated, at
// every width: the extended quotient's rounding never crosses a whole number.
TEST_F(LayoutTest, OtherProportionsAreExactAtEveryWidth) {
  struct Shape {
    int divisor;
    int factor;
  };
  const Shape shapes[] = {{4, 3}, {4, 1}, {3, 2}, {10, 6}, {5, 1}, {3, 1}, {2, 1}};
  for (const Shape& shape : shapes) {
    for (int width = 0; width <= 5000; ++width) {
      // A factor of 1 goes through the call without a factor, so that form is tested too.
      const int got = shape.factor == 1 ? proportion(width, shape.divisor)
                                        : proportion(width, shape.divisor, shape.factor);
      // ASSERT stops at the first mismatch; seven shapes over 5001 widths could otherwise report
      // thousands of failures.
      ASSERT_EQ(got, width * shape.factor / shape.divisor)
          << width << " / " << shape.divisor << " * " << shape.factor;
    }
  }
}

TEST_F(LayoutTest, RunSizeDependsOnTheViews) {
  // The five are the top row: the widths of Bevel1, e1, pAns and l1, and the left of pAns. With
  // the keypad view off the memory view adds nothing, whatever its flag says.
  EXPECT_EQ(resizeLayout({300, false, true, 5}).size(), 5u);
  EXPECT_EQ(resizeLayout({300, false, false, 5}).size(), 5u);
  EXPECT_EQ(resizeLayout({300, true, false, 5}).size(), 5u + 1u + 35u);
  // With the memory panel: p2's width and left and Pbar's left, and for
  // each memory row the store button's width and the left and width of the
  // two other buttons and of the edit.
  EXPECT_EQ(resizeLayout({300, true, true, 5}).size(),
            5u + 1u + 35u + 3u + 7u * memorySlots().size());
  EXPECT_TRUE(panelLayout({300, false, true, 5}).empty());
}

TEST_F(LayoutTest, RunsInTheGivenOrder) {
  const std::vector<LayoutAssignment> all = resizeLayout({400, true, true, 5});
  using enum GeometryField;
  // The order is part of the contract, not just the values. p2 gets its width, 400 - 266 - 5 =
  // 129, before Pbar and then p2 itself are moved.
  const std::vector<LayoutAssignment> head(all.begin(), all.begin() + 9);
  EXPECT_EQ(head, (std::vector<LayoutAssignment>{{"Bevel1", kWidth, 298},
                                                 {"e1", kWidth, 288},
                                                 {"pAns", kLeft, 300},
                                                 {"pAns", kWidth, 100},
                                                 {"l1", kWidth, 94},
                                                 {"p1", kWidth, 266},
                                                 {"p2", kWidth, 129},
                                                 {"Pbar", kLeft, 266},
                                                 {"p2", kLeft, 271}}));
  EXPECT_EQ(all.back(), (LayoutAssignment{"bb0", kWidth, 27}));
  // The panel part alone is the same run without the top row.
  const std::vector<LayoutAssignment> panels = panelLayout({400, true, true, 5});
  // Skipping five entries passes over the top row, so the panel run must begin with p1's width.
  EXPECT_TRUE(std::equal(panels.begin(), panels.end(), all.begin() + 5));
}

TEST_F(LayoutTest, EdgesStayAlignedAtOddWidths) {
  // None of these divides evenly by all the divisors in use, so fractions are cut off along the
  // way. The edges still meet because the last control in a row takes the remainder instead of a
  // proportion of its own.
  for (int cw : {301, 302, 303, 555, 1001}) {
    SCOPED_TRACE(cw);
    const Geometry g = run({cw, true, true, 5});
    EXPECT_EQ(g.at("p2").left + g.at("p2").width, cw);
    EXPECT_EQ(g.at("bBack").left + g.at("bBack").width, g.at("p1").width);
    EXPECT_EQ(g.at("bb00").left + g.at("bb00").width, g.at("p1").width);
    EXPECT_EQ(g.at("bbMalt").left + g.at("bbMalt").width, g.at("bAns").width);
    EXPECT_EQ(g.at("s1").left + g.at("s1").width, g.at("p2").width);
  }
  // Not a multiple of 4: the result panel ends one short of the edge.
  const Geometry g301 = run({301, false, false, 5});
  // 301 * 3 / 4 is 225.75 and 301 / 4 is 75.25; both are truncated, so the panel ends at 300.
  EXPECT_EQ(g301.at("pAns"), (LeftWidth{225, 75}));
}

TEST_F(LayoutTest, TinyWidthsGiveZeroWidths) {
  // p1 gets 22 and p2 starts at 27, leaving 6. Fifteen hundredths of 6 is 0.9, which truncates to
  // 0, so the buttons vanish and the edit takes the whole panel.
  const Geometry g33 = run({33, true, true, 5});
  EXPECT_EQ(g33.at("bs1a").width, 0);
  EXPECT_EQ(g33.at("s1"), (LeftWidth{0, 6}));
  EXPECT_EQ(g33.at("p2").width, 6);
  // 27 / 4 truncates to 6, and l1 is six narrower than pAns, which leaves exactly 0.
  EXPECT_EQ(run({27, false, false, 5}).at("l1").width, 0);
}

}  // namespace
}  // namespace tallyvon
