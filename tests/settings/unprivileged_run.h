#pragma once
// Runs pieces of a test as a user without special rights, so that
// permission bits refuse writes even when the suite runs as root (CI).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/settings/test_files.h"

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

// In a process of its own (a forked child): as root, becomes user and group
// kUnprivilegedId for good; otherwise does nothing. False when the rights
// cannot be dropped here (no CAP_SETUID, as in some containers).
bool dropRightsForGood();

// A test whose permission bits must count. Its scratch folder is open to
// the unprivileged user; run() runs a piece of the test as that user. Where
// rights cannot be dropped, SetUp skips the whole test, so a test body never
// has to check for that itself.
class UnprivilegedTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // runUnprivileged(action), failing the test if the action could not run.
  UnprivilegedOutcome run(const std::function<void()>& action);

  ScratchFolder folder_;
};

}  // namespace tallyvon::testing
