// Where a window whose saved place lies off every screen is moved to.

#include "window/form/screen_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallyvon {
namespace {

using Place = std::optional<std::pair<int, int>>;

// One row for all three suites below: a frame, the work areas it is judged against, and the move
// expected.
struct PlaceCase {
  // Becomes the end of the test's name, so it must be unique within its suite and hold only
  // letters and digits.
  const char* name;
  ScreenRect frame;
  std::vector<ScreenRect> areas;
  // The new left and top of the frame, whose size stays as it is; nullopt means the window is left
  // where it is.
  Place expected;
};

// Edges are left, top, right, bottom, with right and bottom just outside: a frame starting at x
// 1280 is already off this screen.
const ScreenRect kOne{0, 0, 1280, 984};
// A second screen to the right, and one above the first (an unusual
// arrangement, but Windows allows it).
const std::vector<ScreenRect> kTwo{kOne, {1280, 0, 3200, 1040}};
// Tops are negative here, so a valid place can have a top below 0 and must not be pulled to 0.
const std::vector<ScreenRect> kAbove{kOne, {0, -1080, 1920, 0}};

// A frame of 316 by 119, so on kOne the last place that shows it whole is 1280 - 316 = 964, 984 -
// 119 = 865.
ScreenRect frameAt(int left, int top) { return {left, top, left + 316, top + 119}; }

class PlaceOnAScreenTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceOnAScreenTest, MovesOnlyAWindowOffEveryScreen) {
  EXPECT_EQ(placeOnAScreen(GetParam().frame, GetParam().areas), GetParam().expected);
}

// Each direction is moved only as far as needed: from 1280, 500 only the left changes, to 964. A
// single shared pixel, as at 1279, 983, is enough to stay. A frame larger than the screen goes to
// its left top corner, not to 1280 - 2000 = -720.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceOnAScreenTest,
    ::testing::Values(
        PlaceCase{"FarUpAndLeft", frameAt(-30000, -30000), {kOne}, std::pair{0, 0}},
        PlaceCase{"FarDownAndRight", frameAt(100000, 100000), {kOne}, std::pair{964, 865}},
        PlaceCase{"PartlySeenStays", frameAt(-100, 50), {kOne}, std::nullopt},
        PlaceCase{"OneRowOfPixelsSeenStays", frameAt(1279, 983), {kOne}, std::nullopt},
        PlaceCase{"JustOffTheRightEdge", frameAt(1280, 500), {kOne}, std::pair{964, 500}},
        PlaceCase{"UnpluggedSecondScreen", frameAt(2000, 300), {kOne}, std::pair{964, 300}},
        PlaceCase{"OnTheSecondScreenStays", frameAt(2000, 300), kTwo, std::nullopt},
        PlaceCase{"NearestOfTwo", frameAt(5000, 100), kTwo, std::pair{2884, 100}},
        PlaceCase{"AboveGoesToTheScreenAbove", frameAt(300, -5000), kAbove, std::pair{300, -1080}},
        PlaceCase{"LargerThanTheScreen",
                  {-5000, -5000, -5000 + 2000, -5000 + 1500},
                  {kOne},
                  std::pair{0, 0}},
        PlaceCase{"NoScreenKnown", frameAt(-30000, 0), {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class FitOnAScreenTest : public ::testing::TestWithParam<PlaceCase> {};

// Unlike placeOnAScreen, this also moves a frame that is partly seen.
TEST_P(FitOnAScreenTest, PutsTheWholeFrameOnTheNearestScreen) {
  EXPECT_EQ(fitOnAScreen(GetParam().frame, GetParam().areas), GetParam().expected);
}

// A frame that has grown around a window placed by its client area alone.
ScreenRect grownAt(int left, int top) { return {left, top, left + 318, top + 144}; }

// On kOne a frame of 318 by 144 fits up to 962, 840. Across two screens the larger share decides:
// from 1200 to 1518, 80 pixels lie on the first and 238 on the second, so it moves to 1280; from
// 1000, 280 lie on the first, so it moves back to 962.
INSTANTIATE_TEST_SUITE_P(
    Places, FitOnAScreenTest,
    ::testing::Values(
        PlaceCase{"PastTheBottomRight", grownAt(964, 865), {kOne}, std::pair{962, 840}},
        PlaceCase{"PastTheBottom", grownAt(100, 865), {kOne}, std::pair{100, 840}},
        PlaceCase{"WhollyOnStays", grownAt(0, 0), {kOne}, std::nullopt},
        PlaceCase{"AtTheVeryCornerStays", grownAt(962, 840), {kOne}, std::nullopt},
        PlaceCase{"AcrossTwoScreensGoesToTheOneItMostlyLiesOn", grownAt(1200, 100), kTwo,
                  std::pair{1280, 100}},
        PlaceCase{"MostlyOnTheFirst", grownAt(1000, 100), kTwo, std::pair{962, 100}},
        PlaceCase{"OffEveryScreen", grownAt(5000, 100), kTwo, std::pair{2882, 100}},
        PlaceCase{
            "LargerThanTheScreen", {100, 100, 100 + 2000, 100 + 1500}, {kOne}, std::pair{0, 0}},
        PlaceCase{"NoScreenKnown", grownAt(964, 865), {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a window is mapped under a window manager that would pull a place
// partly off the screen onto it: wholly on the screen it shares most with.
class PlaceWhollyOnAScreenTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceWhollyOnAScreenTest, MovesOnlyAWindowPartlyOffItsScreen) {
  EXPECT_EQ(placeWhollyOnAScreen(GetParam().frame, GetParam().areas), GetParam().expected);
}

// A frame off every screen gives nullopt here, where the other two functions move it.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceWhollyOnAScreenTest,
    ::testing::Values(
        PlaceCase{"WhollySeenStays", frameAt(300, 400), {kOne}, std::nullopt},
        PlaceCase{"OffTheLeftEdge", frameAt(-200, 300), {kOne}, std::pair{0, 300}},
        PlaceCase{"OffTheRightAndTopEdges", frameAt(1100, -10), {kOne}, std::pair{964, 0}},
        PlaceCase{"OnTheScreenItSharesMost", frameAt(1200, 300), kTwo, std::pair{1280, 300}},
        PlaceCase{"OffEveryScreenIsNotItsCase", frameAt(-30000, 0), {kOne}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
