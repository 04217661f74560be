// The window on a screen of 192 pixels per inch: twice the font height,
// the description's places and sizes twice as large, the layout on the
// real client width, the limits twice the design's, and the settings
// file's width in pixels. Runs in a Wine prefix of its own that has that
// many pixels per inch; skipped on any other screen.

#include "tests/win32/window/window_fixture.h"
#include "window/form/view_modes.h"

namespace tallyvon::win32 {
namespace {

int screenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

class HighDpiWindowTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    if (screenPixelsPerInch() != 192) GTEST_SKIP() << "the screen has " << screenPixelsPerInch();
    Win32WindowTest::SetUp();
  }
};

RECT pixels(const Bounds& b) { return {b.left, b.top, b.left + b.width, b.top + b.height}; }

// The design grown to twice its size, then laid out on the real client
// width: e1 is 600 / 4 x 3 - 12 wide, not twice the 213 of 300.
TEST_F(HighDpiWindowTest, BothViewsTakeTwiceTheDesignSize) {
  Win32Window& form = open(bothViews());
  EXPECT_EQ(form.scale().textHeight(), 24);
  EXPECT_EQ(clientPixels().cx, 600);
  EXPECT_EQ(clientPixels().cy, 2 * kKeypadClientHeight);
  EXPECT_EQ(form.form().clientSize(), (WindowSize{600, 2 * kKeypadClientHeight}));
  for (const char* name : {"e1", "pAns", "p1", "p2", "bAns", "bb0", "bs3c", "s3"}) {
    EXPECT_EQ(placeInClient(name), pixels(form.form().clientBounds(name))) << name;
  }
  EXPECT_EQ(placeInClient("e1"), (RECT{10, 10, 10 + 438, 10 + 40}));
  EXPECT_EQ(form.form().bounds("l1").width, 144);
  EXPECT_EQ(placeInClient("s1").right, 600);
  const TrackLimits limits = trackLimits();
  EXPECT_EQ(limits.minimum.cx, 600);
  EXPECT_EQ(limits.minimum.cy, 2 * kKeypadClientHeight);
  EXPECT_EQ(limits.maximum.cy, 2 * kKeypadClientHeight);
  // The fonts follow: the "=" key's font is 17 of 12 in the design.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.control("bAns"), WM_GETFONT, 0, 0)),
             sizeof(font), &font);
  EXPECT_EQ(font.lfHeight, -34);
}

// The settings file's width is pixels on every screen: width=350 opens a
// client area 350 pixels wide (the top row's minimum here is 264), and is
// saved so again.
TEST_F(HighDpiWindowTest, TopRowAloneAndTheSavedWidthInPixels) {
  Win32Window& form = open(views(false, false, 350));
  EXPECT_EQ(clientPixels().cx, 350);
  EXPECT_EQ(clientPixels().cy, 60);
  type(L"1+2");
  key(VK_RETURN);
  EXPECT_EQ(text(form.control("l1")), L"3");
  SendMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  const std::vector<std::string> lines = settingsLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "width=350");
}

// A first start opens the design grown to this screen and saves its width
// as it is on the screen.
TEST_F(HighDpiWindowTest, FirstCloseSavesTheWidthInPixels) {
  Win32Window& form = open();
  EXPECT_EQ(clientPixels().cx, 600);
  EXPECT_EQ(clientPixels().cy, 60);
  SendMessageW(form.handle(), WM_CLOSE, 0, 0);
  pump();
  const std::vector<std::string> lines = settingsLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Left=664");
  EXPECT_EQ(lines[3], "width=600");
}

}  // namespace
}  // namespace tallyvon::win32
