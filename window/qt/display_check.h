#pragma once
// Starting without a display: one clear line on stderr and exit status 1,
// instead of the stack of messages with which Qt's platform plugins abort.

#include <QString>

namespace tallyvon {

// Whether the environment names somewhere to show the window: a platform
// chosen with QT_QPA_PLATFORM, or an X11 or Wayland display.
bool displayNamed();

// The line printed when displayNamed() is false.
QString noDisplayMessage();

}  // namespace tallyvon
