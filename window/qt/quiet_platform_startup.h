#pragma once
// A display that is named but cannot be reached: Qt's platform plugin then
// aborts with a stack of messages. While the application object is made,
// those are held back, and a failure ends in one clear line instead.

namespace tallyvon {

// While one lives, Qt's platform messages are held back; if the platform
// fails to start, the reason is printed as one line and the process exits
// with status 1.
class QuietPlatformStartup {
 public:
  QuietPlatformStartup();
  ~QuietPlatformStartup();
  QuietPlatformStartup(const QuietPlatformStartup&) = delete;
  QuietPlatformStartup& operator=(const QuietPlatformStartup&) = delete;
};

}  // namespace tallyvon
