#include "window/win32/error_box.h"

#include <string>
#include <vector>

#include "common/utf16_windows.h"
#include "window/form/error_box_text.h"
#include "window/form/message_wrap.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

namespace {

// The widest line the box shows: about 60 digits, as on Linux.
constexpr int kMaxTextWidth = 420;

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

// The font Windows draws message boxes with.
HFONT messageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return nullptr;
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

BOOL CALLBACK takeShownWindow(HWND window, LPARAM found) {
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The window that owns the box: the active one of this thread, or else the
// program's shown window (never another program's), so that the box appears
// on that window's screen and keeps it from input while it is up.
HWND boxOwner() {
  if (HWND active = GetActiveWindow()) return active;
  HWND shown = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), takeShownWindow, reinterpret_cast<LPARAM>(&shown));
  return shown;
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

std::wstring errorBoxLines(std::string_view message, int maxWidth) {
  const std::string text = errorBoxText(message);
  HDC screen = GetDC(nullptr);
  HFONT font = messageFont();
  const HGDIOBJ previous = font != nullptr ? SelectObject(screen, font) : nullptr;
  const TextWidth width = [screen](std::string_view piece) {
    const std::wstring wide = windows::toWide(piece);
    SIZE size{};
    GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  std::wstring lines;
  for (const std::string& line : wrapMessage(text, maxWidth, width)) {
    if (!lines.empty()) lines += L'\n';
    lines += windows::toWide(line);
  }
  if (font != nullptr) {
    SelectObject(screen, previous);
    DeleteObject(font);
  }
  ReleaseDC(nullptr, screen);
  return lines;
}

void showError(std::string_view message) {
  // A mouse capture would keep the box from its clicks.
  ReleaseCapture();
  HWND focused = GetFocus();
  const std::wstring text = errorBoxLines(message, kMaxTextWidth);
  MessageBoxW(boxOwner(), text.c_str(), applicationTitle().c_str(), MB_OK | MB_ICONERROR);
  if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
}

}  // namespace tallyvon::win32
