/*
 * Turns a look and a role into the colours and brushes the window paints with, and reads from the
 * desktop what it prefers. Dark brushes take their colour from coloursOf, while the system branch
 * of backgroundBrush makes the same choice a second time, so a change to one must be made in both.
 * Nothing here remembers the current look: callers pass it in each time.
 */
#include "window/win32/look_colours.h"

#include <map>

#include "window/win32/system_function.h"

namespace tallyvon::win32 {

namespace {

COLORREF toColorRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

// Read afresh at each call, so a change of the system colours shows at the next one.
ColourPair systemPair(int text, int background) {
  return {GetSysColor(text), GetSysColor(background)};
}

}  // namespace

ColourPair coloursOf(WindowLook look, ColourRole role) {
  if (look != WindowLook::kDark) {
    switch (role) {
      case ColourRole::kWindow: return systemPair(COLOR_BTNTEXT, COLOR_BTNFACE);
      case ColourRole::kEdit: return systemPair(COLOR_WINDOWTEXT, COLOR_WINDOW);
      case ColourRole::kResult: return systemPair(COLOR_WINDOWTEXT, COLOR_BTNFACE);
      case ColourRole::kKey:
      case ColourRole::kKeyPressed: return systemPair(COLOR_BTNTEXT, COLOR_BTNFACE);
      case ColourRole::kKeyEdge: return systemPair(COLOR_BTNTEXT, COLOR_BTNSHADOW);
    }
  }
  const DarkPalette& p = kDarkPalette;
  switch (role) {
    case ColourRole::kWindow: return {toColorRef(p.text), toColorRef(p.window)};
    case ColourRole::kEdit: return {toColorRef(p.text), toColorRef(p.base)};
    case ColourRole::kResult: return {toColorRef(p.text), toColorRef(p.resultBase)};
    case ColourRole::kKeyPressed: return {toColorRef(p.buttonText), toColorRef(p.buttonPressed)};
    case ColourRole::kKeyEdge: return {toColorRef(p.buttonText), toColorRef(p.border)};
    // Leaves the switch for the return below, which also gives any value outside the enum a
    // result.
    case ColourRole::kKey: break;
  }
  return {toColorRef(p.buttonText), toColorRef(p.button)};
}

// The caller must not delete the brush: it is either the system's or one that later calls hand out
// again.
HBRUSH backgroundBrush(WindowLook look, ColourRole role) {
  if (look != WindowLook::kDark) {
    if (role == ColourRole::kKeyEdge) return GetSysColorBrush(COLOR_BTNSHADOW);
    return GetSysColorBrush(role == ColourRole::kEdit ? COLOR_WINDOW : COLOR_BTNFACE);
  }
  static std::map<COLORREF, HBRUSH> brushes;
  const COLORREF colour = coloursOf(look, role).background;
  // Roles with the same background share a brush. A new entry starts as null, and a failed
  // creation leaves it so, which makes the next call try again.
  HBRUSH& brush = brushes[colour];
  if (brush == nullptr) brush = CreateSolidBrush(colour);
  return brush;
}

DesktopLook readDesktopLook() {
  DesktopLook desktop;
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) {
    desktop.highContrast = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  }
  // Stays 1 when the key cannot be opened, so a desktop without the setting counts as light.
  DWORD light = 1;
  DWORD size = sizeof(light);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER,
                    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                    KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    DWORD type = 0;
    if (RegQueryValueExW(key, L"AppsUseLightTheme", nullptr, &type, reinterpret_cast<BYTE*>(&light),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
      // The query may have written to the variable before the type was checked: four zero bytes of
      // REG_BINARY would otherwise read as dark.
      light = 1;
    }
    RegCloseKey(key);
  }
  desktop.dark = light == 0;
  return desktop;
}

void setDarkTitleBar(HWND window, bool dark) {
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  // Looked up once; the result, null included, serves every later call.
  static const auto set = systemFunction<SetAttribute>(L"dwmapi.dll", "DwmSetWindowAttribute");
  if (set == nullptr) return;
  // DWMWA_USE_IMMERSIVE_DARK_MODE, and its number before Windows 10 2004.
  constexpr DWORD kDarkMode = 20;
  constexpr DWORD kDarkModeBefore2004 = 19;
  // The attribute is read as a four-byte BOOL, so the one-byte bool cannot be passed directly.
  const BOOL on = dark ? TRUE : FALSE;
  // A system that knows only the older number rejects the first, and that failure leads to the
  // second try. If both fail, the title bar stays as it was.
  if (FAILED(set(window, kDarkMode, &on, sizeof(on)))) {
    set(window, kDarkModeBefore2004, &on, sizeof(on));
  }
}

}  // namespace tallyvon::win32
