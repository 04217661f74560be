// The window on a screen of 192 pixels per inch: twice the font height,
// twice every place and size on the screen, the same design units for the
// layout, the limits and the settings file. Runs in a Wine prefix of its
// own that has that many pixels per inch; skipped on any other screen.

#include "tests/win32/window/window_fixture.h"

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

RECT scaled(const Bounds& b, int factor) {
  return {b.left * factor, b.top * factor, (b.left + b.width) * factor,
          (b.top + b.height) * factor};
}

TEST_F(HighDpiWindowTest, BothViewsTakeTwiceTheDesignSize) {
  Win32Window& form = open(bothViews());
  EXPECT_EQ(form.scale().textHeight(), 24);
  EXPECT_EQ(clientPixels().cx, 600);
  EXPECT_EQ(clientPixels().cy, 180);
  EXPECT_EQ(form.form().clientSize(), (WindowSize{300, 90}));
  for (const char* name : {"e1", "pAns", "p1", "p2", "bAns", "bb0", "bs3c", "s3"}) {
    EXPECT_EQ(placeInClient(name), scaled(form.form().clientBounds(name), 2)) << name;
  }
  const TrackLimits limits = trackLimits();
  EXPECT_EQ(limits.minimum.cx, 600);
  EXPECT_EQ(limits.minimum.cy, 180);
  EXPECT_EQ(limits.maximum.cy, 180);
  // The fonts follow: the "=" key's font is 17 of 12 in the design.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.control("bAns"), WM_GETFONT, 0, 0)),
             sizeof(font), &font);
  EXPECT_EQ(font.lfHeight, -34);
}

TEST_F(HighDpiWindowTest, TopRowAloneAndTheSavedWidthInDesignUnits) {
  Win32Window& form = open(views(false, false, 350));
  EXPECT_EQ(clientPixels().cx, 700);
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

}  // namespace
}  // namespace tallyvon::win32
