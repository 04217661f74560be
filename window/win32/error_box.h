#pragma once
// The error box on Windows: laid out by the form (window/form/
// error_box_layout.h) with the metrics measured here, and shown as a modal
// box like Windows' message box: the application title as its caption, the
// error icon, the message in lines that fit the screen (scrolling where
// they are taller than it allows), one OK button. While it is up the
// program's window is disabled; when it closes, the control that had the
// focus gets it back, its selection kept.

#include <string>
#include <string_view>

#include "window/form/form_host.h"
#include "window/form/screen_scale.h"
#include "window/win32/windows_headers.h"

namespace tallyvon::win32 {

// The application title, made from the executable's file name.
const std::wstring& applicationTitle();

// The box's font and parts besides the text at `pixelsPerInch`, and the
// work area of the screen of `window`, in the design units of `scale`.
ErrorBoxMetrics measureErrorBox(HWND window, int pixelsPerInch, const ScreenScale& scale);

// Shows `box` over the active window of this thread, or else over
// `window`, and returns when the user has closed it.
void showErrorBox(const ErrorBox& box, HWND window, int pixelsPerInch, const ScreenScale& scale);

// Says in a plain message box that the program could not start (no window
// could be made), with the point rule of the error box.
void showStartFailure(std::string_view message);

}  // namespace tallyvon::win32
