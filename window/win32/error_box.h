#pragma once
// The application's error box on Windows: a modal message box with the
// error icon and one OK button, the application title as its caption and
// the error's message, with the point rule of window/form/error_box_text.h,
// broken into lines that fit. While it is up the program's window is
// disabled; when it closes, the control that had the focus gets it back.

#include <string>
#include <string_view>

namespace tallyvon::win32 {

// The application title, made from the executable's file name.
const std::wstring& applicationTitle();

// Shows `message` (UTF-8) and returns when the user closed the box.
void showError(std::string_view message);

// The text the box shows for `message`: the point rule applied, then broken
// into lines of at most `maxWidth` pixels in the message font.
std::wstring errorBoxLines(std::string_view message, int maxWidth);

}  // namespace tallyvon::win32
