#pragma once
// What UI Automation's notification needs and Debian's MinGW-w64 headers
// lack (Windows 10 1709 and newer), or have only in a header that does not
// compile as C++ (uiautomationcoreapi.h names a parameter `new`): the root
// object's identifier, the two enumerations and the function types that uia_announcer.cpp looks up
// in UIAutomationCore.dll at run time, so that the program still starts where they do not exist.

#include "window/win32/windows_headers.h"
// clang-format off
#include <ole2.h>
#include <uiautomationcore.h>
// clang-format on

namespace tallyvon::win32::uia {

// WM_GETOBJECT's object identifier for a window's UI Automation element.
inline constexpr LONG kRootObjectId = -25;

enum NotificationKind {
  NotificationKind_ItemAdded = 0,
  NotificationKind_ItemRemoved = 1,
  NotificationKind_ActionCompleted = 2,
  NotificationKind_ActionAborted = 3,
  NotificationKind_Other = 4,
};

enum NotificationProcessing {
  NotificationProcessing_ImportantAll = 0,
  NotificationProcessing_ImportantMostRecent = 1,
  NotificationProcessing_All = 2,
  NotificationProcessing_MostRecent = 3,
  NotificationProcessing_CurrentThenMostRecent = 4,
};

using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple* provider,
                                                NotificationKind kind,
                                                NotificationProcessing processing,
                                                BSTR displayString, BSTR activityId);
using ClientsAreListening = BOOL(WINAPI*)();
using ReturnRawElementProvider = LRESULT(WINAPI*)(HWND window, WPARAM wParam, LPARAM lParam,
                                                  IRawElementProviderSimple* provider);
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND window, IRawElementProviderSimple** provider);

}  // namespace tallyvon::win32::uia
