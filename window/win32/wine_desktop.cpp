#include "window/win32/wine_desktop.h"

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

bool underWine() {
  // Wine's ntdll has an export of its own that no Windows has.
  static const bool wine = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

}  // namespace tallyvon::win32
