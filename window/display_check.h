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

// While one lives, Qt's platform messages are held back; if the platform
// fails to start (a display that is named but cannot be reached), the
// reason is printed as one line and the process exits with status 1.
class QuietPlatformStartup {
 public:
  QuietPlatformStartup();
  ~QuietPlatformStartup();
  QuietPlatformStartup(const QuietPlatformStartup&) = delete;
  QuietPlatformStartup& operator=(const QuietPlatformStartup&) = delete;
};

}  // namespace tallyvon
