// View modes, size limits and the proportional layout of the native window:
// the client sizes Windows reports, the limits it is given when it asks
// (WM_GETMINMAXINFO), the panels shown and the tab stops.

#include <string_view>

#include "tests/win32/window/window_fixture.h"
#include "window/form/form_description.h"
#include "window/form/view_modes.h"

namespace tallyvon::win32 {
namespace {

// The height the description gives a control.
int describedHeight(std::string_view name) { return findControl(name)->bounds.height; }

RECT rect(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

RECT rect(const Bounds& b) { return rect(b.left, b.top, b.width, b.height); }

class ViewsTest : public Win32WindowTest {
 protected:
  void expectViewState(bool keypad, bool memory) {
    const ViewState s = viewState(keypad, memory);
    EXPECT_EQ(checked("popKey"), keypad);
    EXPECT_EQ(checked("popMem"), memory);
    EXPECT_EQ(clientPixels().cy, s.clientHeight);
    EXPECT_EQ(form_->form().clientSize().height, s.clientHeight);
    EXPECT_GE(clientPixels().cx, s.minWidth);
    EXPECT_EQ(form_->form().sizeLimits(),
              (SizeLimitValues{s.minWidth, 0, s.minHeight, s.maxHeight}));
    // What Windows is told when it sizes the window: the height fixed, the
    // width free above the minimum.
    const TrackLimits limits = trackLimits();
    EXPECT_EQ(limits.minimum, (SIZE{s.minWidth, s.minHeight}));
    EXPECT_EQ(limits.maximum.cy, s.maxHeight);
    EXPECT_TRUE(limits.widthUnlimited);
    EXPECT_EQ(IsWindowVisible(form_->control("p2")) != FALSE, s.memoryPanelsShown);
    EXPECT_EQ(IsWindowVisible(form_->control("Pbar")) != FALSE, s.memoryPanelsShown);
    EXPECT_TRUE(IsWindowVisible(form_->control("p1")));  // hidden by the height alone
  }
};

TEST_F(ViewsTest, SwitchingWalksThroughEveryRowOfTheStateTable) {
  Win32Window& form = open(views(false, false, 150));
  expectViewState(false, false);
  EXPECT_EQ(clientPixels(), (SIZE{150, 30}));
  key(VK_TAB);  // to l1, where the shortcuts act

  key('W', {VK_CONTROL});
  expectViewState(true, false);
  EXPECT_EQ(clientPixels(), (SIZE{200, kKeypadClientHeight}));  // widened to the new minimum
  EXPECT_EQ(placeInClient("p1"), rect(0, 30, 200, 60));
  EXPECT_TRUE(hasStyle("bAns", WS_TABSTOP));

  key('M', {VK_CONTROL});
  expectViewState(true, true);
  EXPECT_EQ(clientPixels(), (SIZE{300, kKeypadClientHeight}));
  EXPECT_EQ(placeInClient("p1"), rect(0, 30, 200, 60));
  EXPECT_EQ(placeInClient("p2"), rect(205, 30, 95, describedHeight("p2")));
  EXPECT_EQ(rect(form.form().clientBounds("s3")), rect(247, 70, 53, 20));

  key('W', {VK_CONTROL});
  expectViewState(false, true);
  EXPECT_EQ(clientPixels(), (SIZE{300, 30}));  // hiding the keypad never narrows
  EXPECT_FALSE(hasStyle("bAns", WS_TABSTOP));
  EXPECT_FALSE(hasStyle("bCrear", WS_TABSTOP));

  key('M', {VK_CONTROL});
  expectViewState(false, false);
  EXPECT_EQ(clientPixels(), (SIZE{300, 30}));
  EXPECT_EQ(focused(), "l1");
}

TEST_F(ViewsTest, HidingTheMemoryKeepsTheWidthAndTheKeypadTakesIt) {
  Win32Window& form = open(bothViews(400));
  EXPECT_EQ(placeInClient("p2"), rect(271, 30, 129, describedHeight("p2")));
  form.form().chooseMenuItem("popMem");
  pump();
  expectViewState(true, false);
  EXPECT_EQ(clientPixels(), (SIZE{400, kKeypadClientHeight}));
  EXPECT_EQ(placeInClient("p1"), rect(0, 30, 400, 60));
  EXPECT_EQ(placeInClient("bAns"), rect(0, 30, 240, 20));
  EXPECT_EQ(placeInClient("bb0"), rect(360, 70, 40, 20));
}

TEST_F(ViewsTest, SavedWidthBelowTheMinimumIsRaised) {
  open(bothViews(100));
  EXPECT_EQ(clientPixels(), (SIZE{kMinClientWidthBothViews, kKeypadClientHeight}));
}

TEST_F(ViewsTest, ResizingTheFrameRunsTheLayoutAndKeepsTheHeight) {
  Win32Window& form = open(bothViews());
  // The frame as a user's drag leaves it: Windows sizes it within the
  // limits it asks the window for.
  const RECT before = frame();
  const TrackLimits limits = trackLimits();
  const LONG frameWidth = (before.right - before.left) - clientPixels().cx;
  SetWindowPos(form.handle(), nullptr, 0, 0, 1275 + frameWidth, before.bottom - before.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pump();
  EXPECT_EQ(clientPixels(), (SIZE{1275, kKeypadClientHeight}));
  EXPECT_EQ(form.form().clientSize(), (WindowSize{1275, kKeypadClientHeight}));
  EXPECT_EQ(placeInClient("p2"), rect(855, 30, 420, describedHeight("p2")));
  EXPECT_EQ(rect(form.form().clientBounds("bs1b")), rect(855 + 62, 30, 62, 20));
  EXPECT_EQ(rect(form.form().clientBounds("s1")), rect(855 + 186, 30, 234, 20));
  EXPECT_EQ(placeInClient("pAns"), rect(956, 0, 318, 29));
  EXPECT_EQ(limits.maximum.cy, kKeypadClientHeight);
}

// A window manager that gives the frame a size past the window's limits
// (a drag that ignores them, as under Wine, which passes it on as a
// SetWindowPos) sees the window take the size back, at its place, laid out
// for the size it then has.
TEST_F(ViewsTest, SizePastTheLimitsFromOutsideIsTakenBack) {
  Win32Window& form = open(bothViews(320));
  const RECT before = frame();
  const SIZE frameExtra{(before.right - before.left) - clientPixels().cx,
                        (before.bottom - before.top) - clientPixels().cy};
  const SIZE asked{250, 188};  // narrower than the minimum, taller than the maximum
  ASSERT_LT(asked.cx, kMinClientWidthBothViews);
  SetWindowPos(form.handle(), nullptr, 0, 0, asked.cx + frameExtra.cx, asked.cy + frameExtra.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(pump_.runUntil([&] { return clientPixels().cx != asked.cx; }));
  pump();
  const SIZE back{kMinClientWidthBothViews, kKeypadClientHeight};
  EXPECT_EQ(clientPixels(), back);
  EXPECT_EQ(form.form().clientSize(), (WindowSize{back.cx, back.cy}));
  // Laid out for it: the memory panel ends at the client area's right edge.
  EXPECT_EQ(placeInClient("p2").right, back.cx);
  EXPECT_EQ(frame().left, before.left);
  EXPECT_EQ(frame().top, before.top);
}

TEST_F(ViewsTest, StayOnTopFollowsItsCheckMark) {
  Win32Window& form = open("[Window]\r\nOnTop=1\r\n");
  EXPECT_TRUE(checked("popFront"));
  EXPECT_NE(GetWindowLongPtrW(form.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const SIZE size = clientPixels();
  form.form().chooseMenuItem("popFront");
  pump();
  EXPECT_FALSE(checked("popFront"));
  EXPECT_EQ(GetWindowLongPtrW(form.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(clientPixels(), size);
}

TEST_F(ViewsTest, MovedToAScreenOfTwiceTheScaleIsBuiltAgainForIt) {
  Win32Window& form = open(bothViews(320));
  moveToDensity(192, POINT{40, 30});
  pump();
  EXPECT_EQ(frame().left, 40);
  EXPECT_EQ(frame().top, 30);
  EXPECT_EQ(form.scale().textHeight(), 24);
  const int height = 2 * kKeypadClientHeight;
  EXPECT_EQ(clientPixels(), (SIZE{640, height}));
  EXPECT_EQ(form.form().clientSize(), (WindowSize{640, height}));
  EXPECT_EQ(placeInClient("p2"), rect(2 * 218, 2 * 30, 2 * 102, 2 * describedHeight("p2")));
  EXPECT_EQ(trackLimits().minimum, (SIZE{600, height}));
  EXPECT_EQ(trackLimits().maximum.cy, height);
  // And back: the same window as before the move.
  moveToDensity(96, POINT{100, 50});
  pump();
  EXPECT_EQ(clientPixels(), (SIZE{320, kKeypadClientHeight}));
  EXPECT_EQ(placeInClient("p2"), rect(218, 30, 102, describedHeight("p2")));
  expectViewState(true, true);
  SendMessageW(form.handle(), WM_CLOSE, 0, 0);
  const std::vector<std::string> lines = settingsLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "width=320");
}

}  // namespace
}  // namespace tallyvon::win32
