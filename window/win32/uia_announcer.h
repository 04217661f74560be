#pragma once
// Tells screen readers a text through UI Automation: a notification
// (ActionCompleted, MostRecent) raised from a small provider of the window,
// which the window returns on WM_GETOBJECT for UiaRootObjectId, only while
// a client listens. Where UIAutomationCore.dll lacks the notification
// (before Windows 10 1709) or nobody listens, the result field's value
// change is raised as its MSAA event instead, which screen readers of that
// time speak.

#include <optional>
#include <string_view>

#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

class UiaAnnouncer {
 public:
  explicit UiaAnnouncer(HWND window);
  ~UiaAnnouncer();
  UiaAnnouncer(const UiaAnnouncer&) = delete;
  UiaAnnouncer& operator=(const UiaAnnouncer&) = delete;

  // How a text was told.
  enum class Way { kNotification, kValueChange };
  // Tells `text`; `field` is the control whose value shows it, for the
  // MSAA way. Returns the way it went.
  Way announce(std::u16string_view text, HWND field);

  // The answer to WM_GETOBJECT for UiaRootObjectId: the provider, or
  // nullopt where UI Automation cannot take one.
  std::optional<LRESULT> answerGetObject(WPARAM wParam, LPARAM lParam);

 private:
  struct Provider;
  HWND window_;
  Provider* provider_ = nullptr;  // made at the first need, released at the end
};

}  // namespace tallyvon::win32
