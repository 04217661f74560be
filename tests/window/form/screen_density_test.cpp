// The window on a screen of another density: built from the description
// grown by the text height over 12, then laid out on its real client width,
// with its place and width saved in the screen's pixels, so that a settings
// file means the same window on every screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/memory_host.h"
#include "tests/e2e/scratch_folder.h"
#include "window/form/form_description.h"
#include "window/form/proportional_layout.h"
#include "window/form/screen_scale.h"
#include "window/form/view_modes.h"

namespace tallyvon {
namespace {

namespace fs = std::filesystem;

class ScreenDensityTest : public ::testing::Test {
 protected:
  void TearDown() override { window_.reset(); }

  MemoryWindow& open(int pixelsPerInch, const std::string& ini = {}) {
    window_.reset();
    fs::remove(path());
    if (!ini.empty()) std::ofstream(path(), std::ios::binary) << ini;
    MemoryWindowOptions options;
    options.pixelsPerInch = pixelsPerInch;
    window_ = std::make_unique<MemoryWindow>(path().string(), options);
    return *window_;
  }
  fs::path path() const { return folder_.settingsFile(); }
  std::string saved() const {
    std::ifstream file(path());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  ScratchFolder folder_{"density"};
  std::unique_ptr<MemoryWindow> window_;
};

// Rows of controls that lie side by side, left to right, and the first
// control of each band from top to bottom.
const std::vector<std::vector<const char*>> kRows = {
    {"p1", "Pbar", "p2"},
    {"bAns", "bCrear", "bBack"},
    {"bbPlus", "bbMinu", "bbMalt", "bbDivi", "bbDot", "bb00"},
    {"bb1", "bb2", "bb3", "bb4", "bb5", "bb6", "bb7", "bb8", "bb9", "bb0"},
    {"bs1a", "bs1b", "bs1c", "s1"},
    {"bs2a", "bs2b", "bs2c", "s2"},
    {"bs3a", "bs3b", "bs3c", "s3"},
};
const std::vector<std::vector<const char*>> kColumns = {
    {"bAns", "bbPlus", "bb1"}, {"bs1a", "bs2a", "bs3a"}, {"s1", "s2", "s3"}};

struct DensityCase {
  int pixelsPerInch;
  int textHeight;
  // With both views at the design client width on that screen:
  int clientWidth;  // 300 grown; the height is the keypad view's grown
  int e1Width;      // trunc(CW / 4 x 3) - 12
  int l1Width;      // trunc(CW / 4) - 6
  int memoryKeyWidth;
  int s1Left;
};

class DensityTableTest : public ScreenDensityTest,
                         public ::testing::WithParamInterface<DensityCase> {};

// The first start with both views: the design grown by the text height over
// 12, the layout's formulas on the real client width, limits that keep the
// views' proportions, keys that meet edge to edge, and a width saved in
// pixels that opens the same window again.
TEST_P(DensityTableTest, DesignGrowsThenTheLayoutRunsOnTheRealWidth) {
  const DensityCase& c = GetParam();
  MemoryWindow& w = open(c.pixelsPerInch, "[Window]\nOnKey=1\nOnMem=1\n");
  const ScreenScale scale(c.textHeight);
  EXPECT_EQ(w.form().scale().textHeight(), c.textHeight);
  const WindowSize client{c.clientWidth, scale.toScreen(kKeypadClientHeight)};
  ASSERT_EQ(w.clientSize(), client);
  const ViewState both = viewState(true, true, scale);
  EXPECT_EQ(w.publishedLimits(),
            (SizeLimitValues{both.minWidth, 0, both.minHeight, both.maxHeight}));
  EXPECT_EQ(both.minWidth, client.width);

  const int width = client.width;
  EXPECT_EQ(w.control("e1").bounds.width, c.e1Width);
  EXPECT_EQ(w.control("e1").bounds.width, proportion(width, 4, 3) - 12);
  EXPECT_EQ(w.control("l1").bounds.width, c.l1Width);
  EXPECT_EQ(w.control("bs1a").bounds.width, c.memoryKeyWidth);
  EXPECT_EQ(w.control("bs1c").bounds.width, c.memoryKeyWidth);
  EXPECT_EQ(w.control("s1").bounds.left, c.s1Left);
  // What the layout never sets keeps the grown design.
  for (const char* name : {"e1", "l1", "Pbar", "bAns", "bb1", "s3"}) {
    const Bounds design = scale.toScreen(findControl(name)->bounds);
    EXPECT_EQ(w.control(name).bounds.top, design.top) << name;
    EXPECT_EQ(w.control(name).bounds.height, design.height) << name;
  }
  EXPECT_EQ(w.control("e1").bounds.left, scale.toScreen(5));
  EXPECT_EQ(w.control("Pbar").bounds.width, scale.toScreen(Bounds{200, 30, 5, 60}).width);

  for (const auto& row : kRows) {
    for (std::size_t i = 1; i < row.size(); ++i) {
      const Bounds a = w.form().clientBounds(row[i - 1]);
      const Bounds b = w.form().clientBounds(row[i]);
      EXPECT_EQ(a.left + a.width, b.left) << row[i - 1] << " and " << row[i];
    }
  }
  for (const auto& column : kColumns) {
    for (std::size_t i = 1; i < column.size(); ++i) {
      const Bounds a = w.form().clientBounds(column[i - 1]);
      const Bounds b = w.form().clientBounds(column[i]);
      EXPECT_EQ(a.top + a.height, b.top) << column[i - 1] << " and " << column[i];
    }
  }
  const Bounds p2 = w.form().clientBounds("p2");
  EXPECT_EQ(p2.left + p2.width, width);
  EXPECT_EQ(p2.top + p2.height, client.height);

  w.requestClose();
  EXPECT_NE(saved().find("Left=664\nTop=18\nwidth=" + std::to_string(width) + "\n"),
            std::string::npos)
      << saved();
}

// 120 dpi: p2 is 375 - 6 - 250 = 119 wide, so its keys are 17 and s1 starts
// at 51; 192 dpi: e1 438 and l1 144 at a client width of 600.
INSTANTIATE_TEST_SUITE_P(Screens, DensityTableTest,
                         ::testing::Values(DensityCase{96, 12, 300, 213, 69, 14, 42},
                                           DensityCase{120, 15, 375, 269, 87, 17, 51},
                                           DensityCase{144, 18, 450, 325, 106, 21, 63},
                                           DensityCase{192, 24, 600, 438, 144, 28, 84}),
                         [](const auto& info) {
                           return std::to_string(info.param.pixelsPerInch) + "dpi";
                         });

// The file's width and place are pixels on every screen: width=300 opens a
// client area 300 pixels wide at 192 dpi too (the top row's minimum there
// is 264), and the place is the frame's on the screen.
TEST_F(ScreenDensityTest, SavedWidthAndPlaceArePixelsOnEveryScreen) {
  for (const int dpi : {96, 120, 144, 192}) {
    MemoryWindow& w = open(dpi, "[Window]\nLeft=100\nTop=100\nwidth=300\n");
    EXPECT_EQ(w.clientSize().width, 300) << dpi << " dpi";
    EXPECT_EQ(w.place().frameLeft, 100) << dpi << " dpi";
    EXPECT_EQ(w.place().frameTop, 100) << dpi << " dpi";
    EXPECT_EQ(w.control("e1").bounds.width, 213) << dpi << " dpi";
    w.requestClose();
    EXPECT_NE(saved().find("Left=100\nTop=100\nwidth=300\n"), std::string::npos)
        << dpi << " dpi: " << saved();
  }
  // Where the width is below the views' minimum there, the minimum wins.
  MemoryWindow& w = open(192, "[Window]\nwidth=300\nOnKey=1\n");
  EXPECT_EQ(w.clientSize(), (WindowSize{400, 2 * kKeypadClientHeight}));
}

// Moved to a screen of another density while it runs: the controls take
// the design grown for that screen, the width keeps its share of it, the
// height and limits follow the views, and the layout runs on the new width.
TEST_F(ScreenDensityTest, ChangeOfDensityGrowsTheWindowAndLaysItOutAgain) {
  MemoryWindow& w = open(96, "[Window]\nwidth=333\nOnKey=1\nOnMem=1\n");
  const int height = kKeypadClientHeight;
  ASSERT_EQ(w.clientSize(), (WindowSize{333, height}));
  EXPECT_EQ(w.form().clientSizeAt(24), (WindowSize{666, 2 * height}));
  w.form().changeScale(24);
  EXPECT_EQ(w.clientSize(), (WindowSize{666, 2 * height}));
  EXPECT_EQ(w.publishedLimits(), (SizeLimitValues{600, 0, 2 * height, 2 * height}));
  EXPECT_EQ(w.control("e1").bounds, (Bounds{10, 10, proportion(666, 4, 3) - 12, 40}));
  EXPECT_EQ(w.control("bb1").bounds.top, 80);
  EXPECT_EQ(w.form().clientBounds("s3").left + w.form().clientBounds("s3").width, 666);
  w.form().changeScale(12);
  EXPECT_EQ(w.clientSize(), (WindowSize{333, height}));
  EXPECT_EQ(w.control("e1").bounds, (Bounds{5, 5, proportion(333, 4, 3) - 12, 20}));
}

}  // namespace
}  // namespace tallyvon
