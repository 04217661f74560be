#pragma once
// The keys' tooltips: each button tells what it does when the mouse rests
// on it (toolTipOf in the form description), in a tooltip control of the
// common controls that watches the buttons itself.

#include <map>
#include <string>
#include <string_view>

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

class ToolTips {
 public:
  // A tooltip for every control of `controls` that the description gives
  // one, over the window `owner`.
  ToolTips(HWND owner, const std::map<std::string_view, HWND, std::less<>>& controls);
  ~ToolTips();
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  HWND handle() const { return tips_; }
  // The text shown for `control`, or "" when it has none.
  std::wstring textOf(HWND control) const;

 private:
  HWND tips_ = nullptr;
  std::map<HWND, std::wstring> texts_;  // kept while the tooltip shows them
};

}  // namespace tallyvon::win32
