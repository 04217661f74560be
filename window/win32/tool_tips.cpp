/*
 * Creates one tooltip control and registers with it each control that has a tip text. The texts
 * stay in a map keyed by window handle, where textOf finds them again; if the tooltip control
 * cannot be created, the map stays empty.
 */
#include "window/win32/tool_tips.h"

#include "common/utf16_windows.h"
#include "window/form/form_description.h"

namespace tallyvon::win32 {

ToolTips::ToolTips(HWND owner, const std::map<std::string_view, HWND, std::less<>>& controls) {
  // Owned by no window: under Wine a topmost tooltip owned by the window
  // keeps the window itself from being made topmost (stay-on-top).
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tips_ == nullptr) return;
  for (const auto& [name, control] : controls) {
    const ControlDescription* description = findControl(name);
    const std::string_view tip = description != nullptr ? toolTipOf(*description) : "";
    if (tip.empty()) continue;
    std::wstring& text = texts_[control] = windows::toWide(tip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // uId is a window handle here, and the tooltip subclasses that window to see its mouse
    // messages, so nobody has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

ToolTips::~ToolTips() {
  // With no owner, the tooltip is not destroyed along with the form's window.
  if (tips_ != nullptr && IsWindow(tips_)) DestroyWindow(tips_);
}

std::wstring ToolTips::textOf(HWND control) const {
  const auto found = texts_.find(control);
  return found == texts_.end() ? std::wstring() : found->second;
}

}  // namespace tallyvon::win32
