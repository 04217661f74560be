#pragma once
// POSIX only: a forked child that runs a function of the test, with the
// test's state at hand, and one-byte signals between the two processes.
// For the tests that must do in the child what only POSIX can (drop rights,
// limit file sizes). Tests that hold on every platform use ChildProcess
// (child_process.h).

#include <sys/types.h>

#include <functional>
#include <string>

namespace tallyvon::testing {

// A forked child that runs `body` and exits with 0, or with 1 after writing
// what `body` threw to standard error. The child never returns into the
// test program. A child still running when the object goes is killed.
class ForkedChild {
 public:
  explicit ForkedChild(const std::function<void()>& body);
  ~ForkedChild();
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  // Waits for the child's end: its exit code, or 128 + the signal that
  // ended it.
  int wait();
  // Ends the child at once (SIGKILL) and waits for it.
  void kill();

 private:
  pid_t pid_ = -1;
};

// A pipe that carries single bytes from one process to another. Both ends
// are open in both processes after a fork; each side only uses its own.
class ByteChannel {
 public:
  ByteChannel();
  ~ByteChannel();
  ByteChannel(const ByteChannel&) = delete;
  ByteChannel& operator=(const ByteChannel&) = delete;

  void send(char byte) const;
  // Waits for the next byte; '\0' when every writing end is closed.
  char receive() const;
  // The next byte if one is there already; '\0' otherwise.
  char poll() const;

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace tallyvon::testing
