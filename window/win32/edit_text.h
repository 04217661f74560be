#pragma once
// An edit control's whole text, as the UTF-16 the field holds.

#include <string>

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

inline std::u16string fieldText(HWND edit) {
  const int length = GetWindowTextLengthW(edit);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), length + 1)));
  return {text.begin(), text.end()};
}

inline void setFieldText(HWND edit, const std::u16string& text) {
  const std::wstring wide(text.begin(), text.end());
  SetWindowTextW(edit, wide.c_str());
}

}  // namespace tallyvon::win32
