#pragma once
// A function of a system library that only a rare path needs (a screen
// reader, a dark title bar) or that not every Windows has: the library is
// loaded from the system folder when the function is first asked for, so
// that a start does not load it.

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

// The function `name` of `library`, or nullptr where there is none.
template <class Function>
Function systemFunction(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
             : nullptr;
}

}  // namespace tallyvon::win32
