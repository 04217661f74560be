// The size-limit rules, driven through a window of our own that records what
// it is told.

#include "window/size_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/view_modes.h"

namespace tallyvon {
namespace {

class RecordingWindow : public SizeLimitsHost {
 public:
  explicit RecordingWindow(WindowSize size) : size_(size) {}

  WindowSize windowSize() const override { return size_; }
  void applyLimits(const SizeLimitValues&, WindowSize size) override { resizeWindow(size); }
  void resizeWindow(WindowSize size) override {
    if (size == size_) return;
    size_ = size;
    reports.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
  }

  std::vector<std::string> reports;  // one per size change

 private:
  WindowSize size_;
};

using Reports = std::vector<std::string>;

TEST(SizeLimitsTest, RaisedMinimumLiftsTheMaximumAndGrowsTheWindowAtOnce) {
  RecordingWindow window({300, 30});
  SizeLimits limits(window);
  limits.setMaxHeight(30);
  limits.setMinHeight(30);
  limits.setMinHeight(90);
  EXPECT_EQ(limits.values(), (SizeLimitValues{0, 0, 90, 90}));
  EXPECT_EQ(window.reports, Reports{"300x90"});
}

TEST(SizeLimitsTest, LoweredMaximumLowersTheMinimumAndShrinksTheWindowAtOnce) {
  RecordingWindow window({300, 90});
  SizeLimits limits(window);
  limits.setMaxHeight(90);
  limits.setMinHeight(90);
  limits.setMaxHeight(30);
  EXPECT_EQ(limits.values(), (SizeLimitValues{0, 0, 30, 30}));
  EXPECT_EQ(window.reports, Reports{"300x30"});
}

TEST(SizeLimitsTest, ZeroMeansNoLimit) {
  RecordingWindow window({300, 90});
  SizeLimits limits(window);
  limits.setMinWidth(200);
  limits.setMaxWidth(0);
  EXPECT_EQ(limits.clamp({5000, 90}), (WindowSize{5000, 90}));
  EXPECT_EQ(limits.clamp({100, 90}), (WindowSize{200, 90}));
  // A maximum of 0 is no maximum, so it pulls no minimum down.
  EXPECT_EQ(limits.values().minWidth, 200);
  EXPECT_TRUE(window.reports.empty());
}

TEST(SizeLimitsTest, SettingTheSameValueChangesNothing) {
  RecordingWindow window({100, 30});
  SizeLimits limits(window);
  limits.setMinWidth(132);
  EXPECT_EQ(window.reports, Reports{"132x30"});
  window.reports.clear();
  limits.setMinWidth(132);
  EXPECT_TRUE(window.reports.empty());
}

TEST(SizeLimitsTest, RequestedSizeIsClampedByTheLimitsInForce) {
  RecordingWindow window({300, 30});
  SizeLimits limits(window);
  limits.setMaxHeight(30);
  limits.setMinHeight(30);
  limits.requestSize({300, 90});  // the old limits still hold: no change
  EXPECT_TRUE(window.reports.empty());
  limits.requestSize({50, 30});
  EXPECT_EQ(window.reports, Reports{"50x30"});
}

// The keypad switch's steps, as the window runs them, from the top row alone
// (300 wide inside, limits of that view) to the keypad and back.
TEST(SizeLimitsTest, KeypadSwitchChangesTheHeightOnceEachWay) {
  RecordingWindow window({150, kTopRowClientHeight});
  SizeLimits limits(window);
  limits.setMinWidth(kMinClientWidthTopRow);
  limits.setMaxHeight(kTopRowClientHeight);
  limits.setMinHeight(kTopRowClientHeight);
  ASSERT_TRUE(window.reports.empty());

  // Show the keypad.
  limits.requestSize({150, kKeypadClientHeight});
  EXPECT_TRUE(window.reports.empty());
  limits.setMaxHeight(kKeypadClientHeight);
  EXPECT_TRUE(window.reports.empty());
  limits.setMinHeight(kKeypadClientHeight);
  EXPECT_EQ(window.reports, Reports{"150x90"});
  limits.setMinWidth(kMinClientWidthKeypad);
  EXPECT_EQ(window.reports, (Reports{"150x90", "200x90"}));

  // Hide it again: the width stays raised.
  window.reports.clear();
  limits.requestSize({200, kTopRowClientHeight});
  limits.setMinWidth(kMinClientWidthTopRow);
  EXPECT_TRUE(window.reports.empty());
  limits.setMaxHeight(kTopRowClientHeight);
  EXPECT_EQ(window.reports, Reports{"200x30"});
  limits.setMinHeight(kTopRowClientHeight);
  EXPECT_EQ(window.reports, Reports{"200x30"});
  EXPECT_EQ(limits.values(), (SizeLimitValues{kMinClientWidthTopRow, 0, 30, 30}));
}

TEST(ViewStateTest, FourRowsOfTheStateTable) {
  EXPECT_EQ(viewState(true, true), (ViewState{90, 90, 90, 300, true}));
  EXPECT_EQ(viewState(true, false), (ViewState{90, 90, 90, 200, false}));
  EXPECT_EQ(viewState(false, true), (ViewState{30, 30, 30, 132, true}));
  EXPECT_EQ(viewState(false, false), (ViewState{30, 30, 30, 132, false}));
}

}  // namespace
}  // namespace tallyvon
