// The screen-scale rule: the window font by pixels per inch, then every
// place and size by the text height over 12, and back.

#include "window/form/screen_scale.h"

#include <gtest/gtest.h>

namespace tallyvon {
namespace {

TEST(ScreenScaleTest, RoundsLikeWindowsMulDiv) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {300, 25, 12, 625}, {-12, 144, 96, -18}, {5, 1, 2, 3}, {-5, 1, 2, -3},
      {7, 13, 12, 8},     {0, 24, 12, 0},      {1, 1, 0, 0}, {2000000000, 2, 2, 2000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mulDivRounded(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
  }
}

TEST(ScreenScaleTest, WindowFontFollowsPixelsPerInch) {
  EXPECT_EQ(windowFontHeight(-12, 96), -12);
  EXPECT_EQ(windowFontHeight(-12, 120), -15);
  EXPECT_EQ(windowFontHeight(-12, 144), -18);
  EXPECT_EQ(windowFontHeight(-12, 192), -24);
  // A screen that reports nothing is taken as the design's.
  EXPECT_EQ(windowFontHeight(-12, 0), -12);
}

TEST(ScreenScaleTest, DesignUnitsToScreenAndBack) {
  const ScreenScale design;
  EXPECT_TRUE(design.isIdentity());
  EXPECT_EQ(design.toScreen(300), 300);

  const ScreenScale doubled(24);
  EXPECT_EQ(doubled.toScreen(300), 600);
  EXPECT_EQ(doubled.toScreen(90), 180);
  EXPECT_EQ(doubled.fontHeight(-17), -34);
  EXPECT_EQ(doubled.fontHeight(0), 0);
  EXPECT_EQ(doubled.toDesign(600), 300);

  // At 125 % every width the user can drag to comes back to the design
  // unit that gives it, so a saved width survives the next start.
  const ScreenScale larger(15);
  for (int design = 132; design <= 400; ++design) {
    EXPECT_EQ(larger.toDesign(larger.toScreen(design)), design) << design;
  }
  // A text height of 0 or less (no font) keeps the design.
  EXPECT_TRUE(ScreenScale(0).isIdentity());
}

// Grown by its edges, a control still meets its neighbours: "1" and "2"
// (lefts 0 and 20, 20 wide) at 125 %.
TEST(ScreenScaleTest, BoundsGrowByTheirEdges) {
  struct Case {
    int textHeight;
    Bounds design, screen;
  };
  const Case cases[] = {
      {12, {5, 5, 228, 20}, {5, 5, 228, 20}},     {15, {5, 5, 228, 20}, {6, 6, 285, 25}},
      {15, {0, 40, 20, 20}, {0, 50, 25, 25}},     {15, {20, 40, 20, 20}, {25, 50, 25, 25}},
      {15, {200, 30, 5, 60}, {250, 38, 6, 75}},   {18, {200, 30, 5, 60}, {300, 45, 8, 90}},
      {24, {200, 30, 5, 60}, {400, 60, 10, 120}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenScale(c.textHeight).toScreen(c.design), c.screen) << c.textHeight;
  }
}

TEST(ScreenScaleTest, TextHeightFollowsTheDensity) {
  EXPECT_EQ(textHeightForDensity(96), 12);
  EXPECT_EQ(textHeightForDensity(120), 15);
  EXPECT_EQ(textHeightForDensity(144), 18);
  EXPECT_EQ(textHeightForDensity(192), 24);
}

}  // namespace
}  // namespace tallyvon
