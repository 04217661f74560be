// POSIX: the child is a fork of the test program that calls the body; two
// pipes link it with the test.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tests/settings/child_process.h"

namespace tallyvon::testing {

namespace {

void sendByte(int fd, char byte) {
  while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

char receiveByte(int fd) {
  char byte = '\0';
  for (;;) {
    const ssize_t got = ::read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got == 0 || errno != EINTR) return '\0';
  }
}

class PipeLink : public ParentLink {
 public:
  PipeLink(int in, int out) : in_(in), out_(out) {}
  void send(char byte) const override { sendByte(out_, byte); }
  char receive() const override { return receiveByte(in_); }

 private:
  int in_;
  int out_;
};

}  // namespace

struct ChildProcess::Impl {
  pid_t pid = -1;
  int toChild = -1;
  int fromChild = -1;
};

ChildProcess::ChildProcess(const std::string& body, const std::vector<std::string>& args,
                           const std::string&)
    : impl_(std::make_unique<Impl>()) {
  int down[2];
  int up[2];
  if (::pipe2(down, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0) return;
  std::fflush(nullptr);  // nothing buffered may be written twice
  impl_->pid = ::fork();
  if (impl_->pid == 0) {
    ::close(down[1]);
    ::close(up[0]);
    const PipeLink parent(down[0], up[1]);
    ::_exit(runChildBody(body, args, parent));  // no test framework clean-up in the child
  }
  ::close(down[0]);
  ::close(up[1]);
  impl_->toChild = down[1];
  impl_->fromChild = up[0];
}

ChildProcess::~ChildProcess() {
  if (impl_->pid > 0) kill();
  if (impl_->toChild >= 0) ::close(impl_->toChild);
  if (impl_->fromChild >= 0) ::close(impl_->fromChild);
}

void ChildProcess::send(char byte) const { sendByte(impl_->toChild, byte); }

char ChildProcess::receive() const { return receiveByte(impl_->fromChild); }

char ChildProcess::poll() const {
  pollfd entry{impl_->fromChild, POLLIN, 0};
  if (::poll(&entry, 1, 0) != 1) return '\0';
  return receive();
}

int ChildProcess::wait() {
  if (impl_->pid <= 0) return -1;
  int status = 0;
  while (::waitpid(impl_->pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  impl_->pid = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

void ChildProcess::kill() {
  if (impl_->pid <= 0) return;
  ::kill(impl_->pid, SIGKILL);
  wait();
}

std::optional<int> runChildFromCommandLine(int, char**) { return std::nullopt; }

}  // namespace tallyvon::testing
