#include "window/win32/error_box.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/utf16_windows.h"
#include "window/form/error_box_text.h"

namespace tallyvon::win32 {

namespace {

constexpr int kTextId = 100;

std::wstring executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int scaled(int pixelsAt96, int pixelsPerInch) {
  return MulDiv(pixelsAt96, pixelsPerInch, kDesignPixelsPerInch);
}

// The font Windows draws message boxes with, on a screen of that density
// (Windows 10 tells it per density; older systems for the system's only).
HFONT messageFont(int pixelsPerInch) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  const bool got = forDpi != nullptr ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                              static_cast<UINT>(pixelsPerInch)) != FALSE
                                     : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS,
                                                             sizeof(metrics), &metrics, 0) != FALSE;
  return got ? CreateFontIndirectW(&metrics.lfMessageFont) : nullptr;
}

// The parts of the box besides its text, in pixels.
struct Chrome {
  int margin;
  int icon;
  int buttonWidth;
  int buttonHeight;
  SIZE frame;  // the frame and the title bar around the client area
};

Chrome chromeAt(int pixelsPerInch) {
  Chrome chrome{scaled(11, pixelsPerInch),
                scaled(32, pixelsPerInch),
                scaled(75, pixelsPerInch),
                scaled(23, pixelsPerInch),
                {}};
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE,
                     WS_EX_DLGMODALFRAME);
  chrome.frame = {frame.right - frame.left, frame.bottom - frame.top};
  return chrome;
}

RECT workAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

// The window that owns the box: the active one of this thread, or else the
// program's window (never another program's), so that the box appears on
// that window's screen and keeps it from input while it is up.
HWND boxOwner(HWND window) {
  if (HWND active = GetActiveWindow()) return active;
  return window;
}

struct Showing {
  const ErrorBox* box;
  HWND owner;
  int pixelsPerInch;
  const ScreenScale* scale;
  HFONT font;
};

void layOutBox(HWND dialog, const Showing& showing) {
  const Chrome chrome = chromeAt(showing.pixelsPerInch);
  const ErrorBox& box = *showing.box;
  const int textWidth = showing.scale->toScreen(box.area.width) + scaled(4, showing.pixelsPerInch);
  const int textHeight =
      showing.scale->toScreen(box.area.height) + scaled(2, showing.pixelsPerInch);
  const int clientWidth =
      std::max(chrome.margin + chrome.icon + chrome.margin + textWidth + chrome.margin,
               chrome.buttonWidth + 2 * chrome.margin);
  const int bodyHeight = std::max(chrome.icon, textHeight);
  const int clientHeight =
      chrome.margin + bodyHeight + chrome.margin + chrome.buttonHeight + chrome.margin;

  HWND icon =
      CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, chrome.margin,
                      chrome.margin, chrome.icon, chrome.icon, dialog, nullptr, nullptr, nullptr);
  SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);

  std::wstring text;
  for (const std::string& line : box.lines) {
    if (!text.empty()) text += L"\r\n";
    text += windows::toWide(line);
  }
  const DWORD scrolls = box.area.scrolls ? WS_VSCROLL : 0;
  HWND lines = CreateWindowExW(
      0, WC_EDITW, text.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | scrolls,
      chrome.margin + chrome.icon + chrome.margin, chrome.margin, textWidth, textHeight, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), nullptr, nullptr);
  SendMessageW(lines, WM_SETFONT, reinterpret_cast<WPARAM>(showing.font), FALSE);
  SendMessageW(lines, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);

  const std::wstring ok = L"OK";
  HWND button = CreateWindowExW(
      0, WC_BUTTONW, ok.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      (clientWidth - chrome.buttonWidth) / 2, clientHeight - chrome.margin - chrome.buttonHeight,
      chrome.buttonWidth, chrome.buttonHeight, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(showing.font), FALSE);

  // In the middle of the owner's screen, as Windows places a message box.
  const RECT work = workAreaOf(showing.owner);
  const int width = clientWidth + chrome.frame.cx;
  const int height = clientHeight + chrome.frame.cy;
  SetWindowPos(dialog, nullptr, work.left + std::max(0L, (work.right - work.left - width) / 2),
               work.top + std::max(0L, (work.bottom - work.top - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(dialog, windows::toWide(box.caption).c_str());
  SetFocus(button);
}

INT_PTR CALLBACK boxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      layOutBox(dialog, *reinterpret_cast<const Showing*>(lParam));
      return FALSE;  // the focus is set
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// A dialog template with no controls: the box makes its own at its density.
std::vector<WORD> emptyDialogTemplate() {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
  auto* head = reinterpret_cast<DLGTEMPLATE*>(words.data());
  head->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
  head->dwExtendedStyle = WS_EX_DLGMODALFRAME;
  return words;  // no menu, the standard class, no title
}

}  // namespace

const std::wstring& applicationTitle() {
  static const std::wstring title = windows::toWide(
      tallyvon::applicationTitle(windows::toUtf8(executablePath()), [](std::string_view text) {
        std::wstring wide = windows::toWide(text);
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
        return windows::toUtf8(wide);
      }));
  return title;
}

ErrorBoxMetrics measureErrorBox(HWND window, int pixelsPerInch, const ScreenScale& scale) {
  ErrorBoxMetrics metrics;
  // Freed with the last copy of the metrics' measure.
  const std::shared_ptr<std::remove_pointer_t<HFONT>> font(messageFont(pixelsPerInch), [](HFONT f) {
    if (f != nullptr) DeleteObject(f);
  });
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = font ? SelectObject(screen, font.get()) : nullptr;
  TEXTMETRICW text{};
  GetTextMetricsW(screen, &text);
  if (font) SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  metrics.textWidth = [font, scale](std::string_view piece) {
    const std::wstring wide = windows::toWide(piece);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ before = font ? SelectObject(dc, font.get()) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (font) SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    // Rounded up, so that a line measured to fit still fits on the screen.
    const int design = scale.toDesign(static_cast<int>(size.cx));
    return scale.toScreen(design) < size.cx ? design + 1 : design;
  };
  // Rounded up as well: the box's lines, each as tall as the font's, must
  // not come out shorter than they are drawn, which would cut off the last
  // one (at 1.5 times the design size, 20 pixels are 13.3 units, and ten
  // lines of 13 would be 195 pixels for 200).
  const int lineHeight = static_cast<int>(text.tmHeight);
  metrics.lineHeight = scale.toDesign(lineHeight);
  while (metrics.lineHeight * scale.textHeight() < lineHeight * kDesignTextHeight) {
    ++metrics.lineHeight;
  }
  const Chrome chrome = chromeAt(pixelsPerInch);
  metrics.chromeWidth =
      scale.toDesign(3 * chrome.margin + chrome.icon + chrome.frame.cx + scaled(4, pixelsPerInch));
  metrics.chromeHeight = scale.toDesign(3 * chrome.margin + chrome.buttonHeight + chrome.frame.cy +
                                        scaled(2, pixelsPerInch));
  metrics.scrollBarWidth = scale.toDesign(GetSystemMetrics(SM_CXVSCROLL));
  const RECT work = workAreaOf(window);
  metrics.screenWidth = scale.toDesign(static_cast<int>(work.right - work.left));
  metrics.screenHeight = scale.toDesign(static_cast<int>(work.bottom - work.top));
  return metrics;
}

void showErrorBox(const ErrorBox& box, HWND window, int pixelsPerInch, const ScreenScale& scale) {
  // A mouse capture would keep the box from its clicks.
  ReleaseCapture();
  HWND focused = GetFocus();
  Showing showing{&box, boxOwner(window), pixelsPerInch, &scale, messageFont(pixelsPerInch)};
  MessageBeep(MB_ICONHAND);
  const std::vector<WORD> dialog = emptyDialogTemplate();
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                          reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), showing.owner,
                          boxProcedure, reinterpret_cast<LPARAM>(&showing));
  if (showing.font != nullptr) DeleteObject(showing.font);
  if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
}

void showStartFailure(std::string_view message) {
  MessageBoxW(nullptr, windows::toWide(errorBoxText(message)).c_str(), applicationTitle().c_str(),
              MB_OK | MB_ICONERROR);
}

}  // namespace tallyvon::win32
