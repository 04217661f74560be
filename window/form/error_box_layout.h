#pragma once
// The error box's text fitted to the screen: at most about 60 digits a line,
// broken where message_wrap.h breaks it, and an area no taller than the
// screen's work area leaves room for, which scrolls beyond that, so that
// the OK button stays on the screen and every digit of a long number stays
// readable. Everything is in design units; each host measures its own font
// and screen (ErrorBoxMetrics, form_host.h) and draws what this decides.

#include <string>
#include <string_view>

#include "window/form/form_host.h"

namespace tallyvon {

// The widest line of text: about 60 digits.
inline constexpr int kErrorBoxMaxTextWidth = 420;
// Room kept free around the box for the window frame and the task bar.
inline constexpr int kErrorBoxScreenMargin = 48;

// The box for `text` (the message with its point, errorBoxText). With 7
// units a digit, a 3,000-digit number on a screen 1280x1024 gives lines of
// 60 digits in an area 420 wide that scrolls within the screen.
ErrorBox layOutErrorBox(std::string caption, std::string_view text, const ErrorBoxMetrics& metrics);

}  // namespace tallyvon
