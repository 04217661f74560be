#include "tests/settings/unprivileged_run.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace tallyvon::testing {

namespace {

constexpr char kSkipMark = 'S';
constexpr char kThrewMark = 'T';
constexpr char kReturnedMark = 'R';

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string runAndDescribe(const std::function<void()>& action) {
  try {
    action();
    return std::string(1, kReturnedMark);
  } catch (const std::exception& error) {
    return std::string(1, kThrewMark) + error.what();
  }
}

UnprivilegedOutcome outcomeFrom(const std::string& report) {
  UnprivilegedOutcome outcome;
  if (report.empty()) {
    outcome.skipReason = "the unprivileged child reported nothing";
    return outcome;
  }
  if (report[0] == kSkipMark) {
    outcome.skipReason = report.substr(1);
    return outcome;
  }
  outcome.ran = true;
  outcome.threw = report[0] == kThrewMark;
  outcome.message = report.substr(1);
  return outcome;
}

}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

void handToUnprivileged(const std::string& path) {
  if (!runningAsRoot()) return;
  if (::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
    // the test then sees an unwritable file and reports a plain failure
  }
}

bool dropRightsForGood() {
  if (!runningAsRoot()) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedId) == 0 &&
         ::setuid(kUnprivilegedId) == 0;
}

UnprivilegedOutcome runUnprivileged(const std::function<void()>& action) {
  if (!runningAsRoot()) return outcomeFrom(runAndDescribe(action));

  int channel[2];
  if (::pipe(channel) != 0) return outcomeFrom(std::string(1, kSkipMark) + "pipe failed");
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return outcomeFrom(std::string(1, kSkipMark) + "fork failed");
  }
  if (child == 0) {
    ::close(channel[0]);
    std::string report;
    if (!dropRightsForGood()) {
      report = std::string(1, kSkipMark) + "cannot drop root rights (no CAP_SETUID here)";
    } else {
      report = runAndDescribe(action);
    }
    writeAll(channel[1], report);
    ::close(channel[1]);
    ::_exit(0);
  }
  ::close(channel[1]);
  const std::string report = readAll(channel[0]);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return outcomeFrom(report);
}

void UnprivilegedTest::SetUp() {
  // The unprivileged user must be able to reach the folder.
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
  const UnprivilegedOutcome probe = runUnprivileged([] {});
  if (!probe.ran) GTEST_SKIP() << probe.skipReason;
}

UnprivilegedOutcome UnprivilegedTest::run(const std::function<void()>& action) {
  UnprivilegedOutcome outcome = runUnprivileged(action);
  if (!outcome.ran) ADD_FAILURE() << "the unprivileged run did not report: " << outcome.skipReason;
  return outcome;
}

}  // namespace tallyvon::testing
