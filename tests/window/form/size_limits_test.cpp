// The size-limit rules, driven through a window of our own that records what
// it is told.

#include "window/form/size_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "window/form/view_modes.h"
#include "window/form/window_placement.h"

namespace tallyvon {
namespace {

class ResizeRecordingWindow : public SizeLimitsHost {
 public:
  explicit ResizeRecordingWindow(WindowSize size) : size_(size) {}

  WindowSize windowSize() const override { return size_; }
  void applyLimits(const SizeLimitValues&, WindowSize size) override { resizeWindow(size); }
  void resizeWindow(WindowSize size) override {
    ++asked;
    if (size == size_) return;
    size_ = size;
    reports.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
  }

  std::vector<std::string> reports;  // one per size change
  std::size_t asked = 0;             // every size asked for, changed or not

 private:
  WindowSize size_;
};

using Reports = std::vector<std::string>;

TEST(SizeLimitsTest, RaisedMinimumLiftsTheMaximumAndGrowsTheWindowAtOnce) {
  ResizeRecordingWindow window({300, 30});
  SizeLimits limits(window);
  limits.setMaxHeight(30);
  limits.setMinHeight(30);
  limits.setMinHeight(90);
  EXPECT_EQ(limits.values(), (SizeLimitValues{0, 0, 90, 90}));
  EXPECT_EQ(window.reports, Reports{"300x90"});
}

TEST(SizeLimitsTest, LoweredMaximumLowersTheMinimumAndShrinksTheWindowAtOnce) {
  ResizeRecordingWindow window({300, 90});
  SizeLimits limits(window);
  limits.setMaxHeight(90);
  limits.setMinHeight(90);
  limits.setMaxHeight(30);
  EXPECT_EQ(limits.values(), (SizeLimitValues{0, 0, 30, 30}));
  EXPECT_EQ(window.reports, Reports{"300x30"});
}

TEST(SizeLimitsTest, ZeroMeansNoLimit) {
  ResizeRecordingWindow window({300, 90});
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
  ResizeRecordingWindow window({100, 30});
  SizeLimits limits(window);
  limits.setMinWidth(132);
  EXPECT_EQ(window.reports, Reports{"132x30"});
  window.reports.clear();
  limits.setMinWidth(132);
  EXPECT_TRUE(window.reports.empty());
}

TEST(SizeLimitsTest, RequestedSizeIsClampedByTheLimitsInForce) {
  ResizeRecordingWindow window({300, 30});
  SizeLimits limits(window);
  limits.setMaxHeight(30);
  limits.setMinHeight(30);
  limits.requestSize({300, 90});  // the old limits still hold: no change
  EXPECT_TRUE(window.reports.empty());
  limits.requestSize({50, 30});
  EXPECT_EQ(window.reports, Reports{"50x30"});
}

// One step on limits that already hold: {minWidth 200, maxWidth 400, min and
// max height 90} on a window of 300x90.
struct LimitStepCase {
  const char* name;
  void (*step)(SizeLimits&);
  SizeLimitValues after;
  Reports reports;
};

class LimitStepTest : public ::testing::TestWithParam<LimitStepCase> {};

TEST_P(LimitStepTest, KeepsTheRules) {
  ResizeRecordingWindow window({300, 90});
  SizeLimits limits(window);
  limits.setMaxWidth(400);
  limits.setMinWidth(200);
  limits.setMaxHeight(90);
  limits.setMinHeight(90);
  ASSERT_TRUE(window.reports.empty());
  window.asked = 0;
  GetParam().step(limits);
  EXPECT_EQ(limits.values(), GetParam().after);
  EXPECT_EQ(window.reports, GetParam().reports);
  // A size that does not change is not even asked for.
  EXPECT_EQ(window.asked, window.reports.size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Steps, LimitStepTest,
    ::testing::Values(
        LimitStepCase{"MinWidthAboveTheMaximumLiftsIt",
                      [](SizeLimits& l) { l.setMinWidth(500); },
                      {500, 500, 90, 90}, {"500x90"}},
        LimitStepCase{"MaxWidthBelowTheMinimumLowersIt",
                      [](SizeLimits& l) { l.setMaxWidth(150); },
                      {150, 150, 90, 90}, {"150x90"}},
        LimitStepCase{"RequestAtTheCurrentSizeResizesNothing",
                      [](SizeLimits& l) { l.requestSize({300, 90}); },
                      {200, 400, 90, 90}, {}},
        LimitStepCase{"RequestClampedToTheCurrentSizeResizesNothing",
                      [](SizeLimits& l) { l.requestSize({300, 30}); },
                      {200, 400, 90, 90}, {}},
        LimitStepCase{"RequestAboveTheMaximumStopsAtIt",
                      [](SizeLimits& l) { l.requestSize({1280, 90}); },
                      {200, 400, 90, 90}, {"400x90"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The keypad switch's steps, as the window runs them, from the top row alone
// (300 wide inside, limits of that view) to the keypad and back.
TEST(SizeLimitsTest, KeypadSwitchChangesTheHeightOnceEachWay) {
  ResizeRecordingWindow window({150, kTopRowClientHeight});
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
  const std::string height = std::to_string(kKeypadClientHeight);
  EXPECT_EQ(window.reports, Reports{"150x" + height});
  limits.setMinWidth(kMinClientWidthKeypad);
  EXPECT_EQ(window.reports, (Reports{"150x" + height, "200x" + height}));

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
  constexpr int keypad = kKeypadClientHeight;
  EXPECT_EQ(viewState(true, true), (ViewState{keypad, keypad, keypad, 300, true}));
  EXPECT_EQ(viewState(true, false), (ViewState{keypad, keypad, keypad, 200, false}));
  EXPECT_EQ(viewState(false, true), (ViewState{30, 30, 30, 132, true}));
  EXPECT_EQ(viewState(false, false), (ViewState{30, 30, 30, 132, false}));
  // On a screen of another density each grows with the window.
  const int at15 = ScreenScale(15).toScreen(keypad);  // 113 for 90: rounded
  const int at18 = ScreenScale(18).toScreen(keypad);
  EXPECT_EQ(viewState(true, true, ScreenScale(15)), (ViewState{at15, at15, at15, 375, true}));
  EXPECT_EQ(viewState(true, false, ScreenScale(18)), (ViewState{at18, at18, at18, 300, false}));
  EXPECT_EQ(viewState(false, true, ScreenScale(24)), (ViewState{60, 60, 60, 264, true}));
}

// The window was seen at its normal place {664, 18}, 320 wide; then a window
// manager maximised it, and the close comes before it has gone back.
TEST(NormalPlacementTest, SavesTheNormalPlaceOfEveryMaximisedDirection) {
  constexpr Placement kNormal{664, 18, 320};
  const std::tuple<const char*, ManagerStates, Placement, Placement> table[] = {
      {"none", {false, false}, {700, 30, 400}, {700, 30, 400}},
      {"across", {true, false}, {0, 18, 1280}, {664, 18, 320}},
      {"down", {false, true}, {664, 0, 320}, {664, 18, 320}},
      {"both", {true, true}, {0, 0, 1280}, kNormal},
  };
  for (const auto& [name, states, shown, saved] : table) {
    NormalPlacement placement;
    placement.seen(kNormal, {});
    placement.seen(shown, states);  // what the maximise shows teaches nothing
    EXPECT_EQ(placement.toSave(shown, states), saved) << name;
  }
  // Never seen in normal state: the current place is all there is.
  NormalPlacement unseen;
  unseen.seen({0, 0, 1280}, {true, true});
  EXPECT_EQ(unseen.toSave({0, 0, 1280}, {true, true}), (Placement{0, 0, 1280}));
}

// A maximise across shown in two steps, the width before the place (openbox
// under Wine): the step teaches nothing, and moves before it count as usual.
TEST(NormalPlacementTest, MaximiseShownInTwoStepsSavesThePlaceFromBefore) {
  NormalPlacement placement;
  placement.seen({100, 400, 350}, {});
  placement.seen({304, 400, 350}, {});   // moved by the user
  placement.seen({304, 400, 1280}, {});  // the maximise's first step
  EXPECT_EQ(placement.toSave({0, 400, 1280}, {true, false}), (Placement{304, 400, 350}));
}

// A window system that passes on only a maximise in both directions shows
// one in a single direction by the size alone.
TEST(MaximizeShownByTest, ClientAreaFromEdgeToEdgeOfAWorkAreaIsMaximisedThatWay) {
  const std::vector<ScreenRect> one{{0, 0, 1280, 1024}};
  const std::vector<ScreenRect> two{{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
  const std::tuple<const char*, ScreenRect, std::vector<ScreenRect>, ManagerStates> table[] = {
      {"normal", {304, 423, 654, 513}, one, {false, false}},
      {"across", {0, 423, 1280, 513}, one, {true, false}},
      {"down", {304, 0, 654, 1024}, one, {false, true}},
      {"both", {0, 0, 1280, 1024}, one, {true, true}},
      {"one edge only", {0, 423, 1279, 513}, one, {false, false}},
      {"across the second screen", {1280, 423, 3200, 513}, two, {true, false}},
      {"as wide as a screen it is not on", {1280, 423, 2560, 513}, one, {false, false}},
  };
  for (const auto& [name, client, areas, states] : table) {
    EXPECT_EQ(maximizeShownBy(client, areas), states) << name;
  }
}

}  // namespace
}  // namespace tallyvon
