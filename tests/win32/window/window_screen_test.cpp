// The window on the screen the prefix has (96, 120 or 192 pixels per inch;
// the test command runs these in a prefix of each): neighbouring controls
// meet edge to edge whatever the scale, and the error box of a very long
// number stays on the screen with every digit readable.

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/win32/window/window_fixture.h"
#include "window/form/proportional_layout.h"
#include "window/form/screen_scale.h"
#include "window/form/view_modes.h"

namespace tallyvon::win32 {
namespace {

class ScaledScreenTest : public Win32WindowTest {
 protected:
  // Gives the client area `width` screen pixels, as a drag of the frame.
  void setClientWidth(int width) {
    RECT outer = frame();
    const SIZE client = clientPixels();
    SetWindowPos(form_->handle(), nullptr, 0, 0, width + (outer.right - outer.left - client.cx),
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    pump();
  }
};

// Rows of controls that lie side by side, left to right.
const std::vector<std::vector<const char*>> kRows = {
    {"p1", "Pbar", "p2"},
    {"bAns", "bCrear", "bBack"},
    {"bbPlus", "bbMinu", "bbMalt", "bbDivi", "bbDot", "bb00"},
    {"bb1", "bb2", "bb3", "bb4", "bb5", "bb6", "bb7", "bb8", "bb9", "bb0"},
    {"bs1a", "bs1b", "bs1c", "s1"},
    {"bs3a", "bs3b", "bs3c", "s3"},
};

TEST_F(ScaledScreenTest, NeighbouringControlsMeetWithoutGapOrOverlap) {
  open(bothViews());
  for (const int width : {300, 333, 401, 517}) {
    setClientWidth(form_->scale().toScreen(width));
    for (const auto& row : kRows) {
      for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_EQ(placeInClient(row[i - 1]).right, placeInClient(row[i]).left)
            << row[i - 1] << " and " << row[i] << " at a width of " << width << " units, "
            << form_->scale().textHeight() << " pixels a line";
      }
    }
    // The memory panel and the keys end at the client area's right edge.
    EXPECT_EQ(placeInClient("p2").right, clientPixels().cx);
  }
}

struct SeenLongBox {
  RECT box{};
  RECT okButton{};
  RECT work{};  // the screen's work area
  std::wstring text;
  bool scrolls = false;
  bool linesFit = true;   // every line no wider than the text's area
  bool allShown = false;  // every line shows at once in the text's area
};

// A number of so many digits in the conversion error: one whose lines are
// taller than the screen, and one whose ten lines fit it.
struct ConversionErrorCase {
  const char* name;
  int digits;
  bool fits;  // the box shows every line at once and does not scroll
};

void PrintTo(const ConversionErrorCase& c, std::ostream* out) { *out << c.name; }

class ConversionErrorBoxTest : public ScaledScreenTest,
                               public ::testing::WithParamInterface<ConversionErrorCase> {};

TEST_P(ConversionErrorBoxTest, StaysOnTheScreenAndEveryDigitCanBeRead) {
  Win32Window& form = open(bothViews());
  const std::wstring number = L"1." + std::wstring(GetParam().digits, L'7') + L".5";
  setText(form.control("e1"), number);
  SeenLongBox seen;
  ModalWatcher watcher(L"#32770", [&seen](SeenModal& box) {
    GetWindowRect(box.window, &seen.box);
    GetWindowRect(GetDlgItem(box.window, IDOK), &seen.okButton);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(box.window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    seen.work = monitor.rcWork;
    HWND lines = FindWindowExW(box.window, nullptr, L"Edit", nullptr);
    if (lines != nullptr) {
      seen.text = text(lines);
      seen.scrolls = (GetWindowLongPtrW(lines, GWL_STYLE) & WS_VSCROLL) != 0;
      RECT area{};
      GetClientRect(lines, &area);
      HDC dc = GetDC(lines);
      const HGDIOBJ before =
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(lines, WM_GETFONT, 0, 0)));
      std::wstring::size_type start = 0;
      while (start <= seen.text.size()) {
        const auto end = std::min(seen.text.find(L"\r\n", start), seen.text.size());
        SIZE size{};
        GetTextExtentPoint32W(dc, seen.text.c_str() + start, static_cast<int>(end - start), &size);
        if (size.cx > area.right - area.left) seen.linesFit = false;
        start = end + 2;
      }
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      const auto count = static_cast<int>(SendMessageW(lines, EM_GETLINECOUNT, 0, 0));
      seen.allShown = count * metrics.tmHeight <= area.bottom - area.top;
      SelectObject(dc, before);
      ReleaseDC(lines, dc);
    }
    pressOk(box);
  });
  focus("e1");
  key(VK_RETURN);
  ASSERT_TRUE(watcher.finish().shown);

  auto inside = [](const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  };
  EXPECT_TRUE(inside(seen.box, seen.work))
      << "box " << seen.box.right - seen.box.left << "x" << seen.box.bottom - seen.box.top;
  EXPECT_TRUE(inside(seen.okButton, seen.work));
  // Lines taller than the screen allows scroll; those that fit show whole,
  // every one, in a box that does not scroll.
  EXPECT_TRUE(seen.allShown || seen.scrolls);
  if (GetParam().fits) {
    EXPECT_FALSE(seen.scrolls);
    EXPECT_TRUE(seen.allShown);
  }
  EXPECT_TRUE(seen.linesFit);
  std::wstring shown = seen.text;
  std::erase(shown, L'\r');
  std::erase(shown, L'\n');
  EXPECT_EQ(utf8(shown), utf8(L"'" + number + L"' は浮動小数点数ではありません."));
}

INSTANTIATE_TEST_SUITE_P(ScaledScreen, ConversionErrorBoxTest,
                         ::testing::Values(ConversionErrorCase{"TallerThanTheScreen", 4996, false},
                                           ConversionErrorCase{"TenLines", 600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the sizes Windows reports to one window (WM_SIZE).
class SizeReports {
 public:
  explicit SizeReports(HWND window) {
    window_ = window;
    count_ = 0;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &SizeReports::seen, nullptr, GetCurrentThreadId());
  }
  ~SizeReports() { UnhookWindowsHookEx(hook_); }
  int count() const { return count_; }

 private:
  static LRESULT CALLBACK seen(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && call->hwnd == window_ && call->message == WM_SIZE) ++count_;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline HWND window_ = nullptr;
  static inline int count_ = 0;
  HHOOK hook_ = nullptr;
};

// The height of a line of the window's font at `pixelsPerInch`, measured
// apart from the window.
int textHeightAt(int pixelsPerInch) {
  LOGFONTW wanted{};
  wanted.lfHeight = MulDiv(-12, pixelsPerInch, 96);
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(wanted.lfFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&wanted);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

// Windows asks a per-monitor aware window for its size at another density
// (WM_GETDPISCALEDSIZE) and then moves it there (WM_DPICHANGED); Wine keeps
// one density and sends neither, so they are sent here. The answer is the
// client area for the new density's text height within that density's
// frame: the width grown or shrunk by the text heights, the views' height;
// the change gives the window that client area in one resize, the fonts
// and the grown design of the new density, and the layout on the new width.
TEST_F(ScaledScreenTest, MovedToAnotherDensityTakesItsSizeInOneResize) {
  Win32Window& form = open(bothViews(333));
  const int first = form.pixelsPerInch();
  for (const int dpi : {96, 120, 144, 192, first}) {
    const SIZE before = clientPixels();
    const int textHeight = textHeightAt(dpi);
    const int width = mulDivRounded(before.cx, textHeight, form.scale().textHeight());
    SizeReports reports(form.handle());
    const SIZE client = moveToDensity(dpi);
    const bool changes = client.cx != before.cx || client.cy != before.cy;
    EXPECT_EQ(reports.count(), changes ? 1 : 0) << dpi << " dpi";
    const ScreenScale& scale = form.scale();
    EXPECT_EQ(scale.textHeight(), textHeight) << dpi << " dpi";
    EXPECT_EQ(client, (SIZE{width, scale.toScreen(kKeypadClientHeight)})) << dpi << " dpi";
    EXPECT_EQ(clientPixels(), client) << dpi << " dpi";
    EXPECT_EQ(form.form().clientSize(), (WindowSize{client.cx, client.cy})) << dpi << " dpi";
    EXPECT_EQ(placeInClient("e1").right - placeInClient("e1").left,
              proportion(client.cx, 4, 3) - 12)
        << dpi << " dpi";
    EXPECT_EQ(placeInClient("bb1").top, scale.toScreen(70)) << dpi << " dpi";
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.control("bAns"), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, scale.fontHeight(-17)) << dpi << " dpi";
  }
}

}  // namespace
}  // namespace tallyvon::win32
