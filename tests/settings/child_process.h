#pragma once
// A second process of the test program, for the tests where a second
// process is what matters (locks, killed saves), on every platform. The
// child runs one of the program's child bodies, registered by name with
// TALLYVON_CHILD_BODY, and talks with the test in single bytes.
// POSIX (child_process_posix.cpp): a fork of the test program that calls
// the body. Windows (child_process_windows.cpp): the test program started
// again with "--tallyvon-child=<name>", its standard input and output
// being the two directions; main() hands such a start to
// runChildFromCommandLine.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyvon::testing {

// The child's end of the link to the test.
class ParentLink {
 public:
  virtual ~ParentLink() = default;
  virtual void send(char byte) const = 0;
  // Waits for the next byte; '\0' when the test's end is closed.
  virtual char receive() const = 0;
};

using ChildBody = void (*)(const std::vector<std::string>& args, const ParentLink& parent);

// Registers a body under a name; use TALLYVON_CHILD_BODY.
struct ChildBodyRegistration {
  ChildBodyRegistration(const char* name, ChildBody body);
};

// Defines the body `name`:
//   TALLYVON_CHILD_BODY(holdLock) { ... args ... parent.send('l'); ... }
#define TALLYVON_CHILD_BODY(name)                                                          \
  static void name(const std::vector<std::string>& args,                                   \
                   const ::tallyvon::testing::ParentLink& parent);                         \
  static const ::tallyvon::testing::ChildBodyRegistration name##Registration{#name, name}; \
  static void name([[maybe_unused]] const std::vector<std::string>& args,                  \
                   [[maybe_unused]] const ::tallyvon::testing::ParentLink& parent)

// A running child. It exits with 0 when its body returns, or with 1 after
// writing what the body threw to standard error. A child still running when
// the object goes is killed.
class ChildProcess {
 public:
  // `program`: Windows only, a copy of the test program to start instead of
  // the test program itself.
  ChildProcess(const std::string& body, const std::vector<std::string>& args,
               const std::string& program = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(char byte) const;
  // Waits for the child's next byte; '\0' when the child's end is closed.
  char receive() const;
  // The child's next byte if one is there already; '\0' otherwise.
  char poll() const;
  // Waits for the child's end: its exit code, or 128 + the signal that
  // ended it.
  int wait();
  // Ends the child at once (SIGKILL, TerminateProcess) and waits for it.
  void kill();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// For main(): when the command line starts a child body, runs it and gives
// the exit code; nothing otherwise.
std::optional<int> runChildFromCommandLine(int argc, char** argv);

// The body registered under `name`, or nullptr.
ChildBody findChildBody(const std::string& name);

// Runs `body` with the link and gives the exit code, as described above.
int runChildBody(const std::string& name, const std::vector<std::string>& args,
                 const ParentLink& parent);

}  // namespace tallyvon::testing
