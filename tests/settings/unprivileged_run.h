#pragma once
// Runs a piece of a test as a user without special rights, so that
// permission bits refuse writes even when the suite runs as root (CI).

#include <functional>
#include <string>

namespace tallyvon::testing {

inline constexpr unsigned kUnprivilegedId = 65534;  // "nobody"

struct UnprivilegedOutcome {
  bool ran = false;  // false: could not drop rights; see skipReason
  std::string skipReason;
  bool threw = false;
  std::string message;  // what() of the exception thrown, if any
};

// As root: forks, drops to user and group kUnprivilegedId in the child and
// runs `action` there; the files it touches must be reachable by that user.
// Otherwise runs `action` in this process. Exceptions are caught and their
// message returned.
UnprivilegedOutcome runUnprivileged(const std::function<void()>& action);

// Whether tests run as root (and so must hand files to kUnprivilegedId).
bool runningAsRoot();

// As root, gives the file or folder to kUnprivilegedId; otherwise does nothing.
void handToUnprivileged(const std::string& path);

}  // namespace tallyvon::testing
