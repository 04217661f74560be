#include "tests/settings/forked_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace tallyvon::testing {

ForkedChild::ForkedChild(const std::function<void()>& body) {
  std::fflush(nullptr);  // nothing buffered may be written twice
  pid_ = ::fork();
  if (pid_ != 0) return;
  int code = 0;
  try {
    body();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "child process: %s\n", error.what());
    code = 1;
  } catch (...) {
    code = 1;
  }
  std::fflush(nullptr);
  ::_exit(code);  // no test framework clean-up in the child
}

ForkedChild::~ForkedChild() {
  if (pid_ > 0) kill();
}

int ForkedChild::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

void ForkedChild::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  wait();
}

ByteChannel::ByteChannel() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) == 0) {
    read_ = fds[0];
    write_ = fds[1];
  }
}

ByteChannel::~ByteChannel() {
  if (read_ >= 0) ::close(read_);
  if (write_ >= 0) ::close(write_);
}

void ByteChannel::send(char byte) const {
  while (::write(write_, &byte, 1) < 0 && errno == EINTR) {
  }
}

char ByteChannel::receive() const {
  char byte = '\0';
  for (;;) {
    const ssize_t got = ::read(read_, &byte, 1);
    if (got == 1) return byte;
    if (got == 0 || errno != EINTR) return '\0';
  }
}

char ByteChannel::poll() const {
  pollfd entry{read_, POLLIN, 0};
  if (::poll(&entry, 1, 0) != 1) return '\0';
  return receive();
}

}  // namespace tallyvon::testing
