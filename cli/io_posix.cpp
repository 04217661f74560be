// POSIX: the standard streams are the file descriptors 0, 1 and 2, which
// carry bytes as they are.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "cli/io.h"
#include "cli/options.h"

namespace tallyvon::io {

namespace {

Transfer writeAll(int fd, const char* data, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {written, errno};
    }
    if (n == 0) return {written, EIO};  // no progress: never loop on it
    written += static_cast<std::size_t>(n);
  }
  return {written, 0};
}

// A mapped file that shrinks under the reader faults with SIGBUS on the
// pages that are gone.
void reportShrunkInput(int) {
  static constexpr char kMessage[] =
      "tallyvon-eval: cannot read standard input: the file shrank while it was read\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  ::_exit(kExitInputOutputError);
}

std::size_t wholePages(std::size_t size) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

// Linux keeps a large page for a block that asks for one (transparent huge
// pages, which are often given only on request): a pipe then fills a long
// line with one page fault per 2 MiB, where small pages cost one per 4 KiB,
// which on a virtual machine costs more than the copying.
void askForLargePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  ::madvise(block, size, MADV_HUGEPAGE);
#endif
}

}  // namespace

char* allocateInputBlock(std::size_t size) {
  void* block =
      ::mmap(nullptr, wholePages(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  askForLargePages(block, wholePages(size));
  return static_cast<char*>(block);
}

char* growInputBlock(char* block, std::size_t size, std::size_t newSize) {
#ifdef MREMAP_MAYMOVE
  void* grown = ::mremap(block, wholePages(size), wholePages(newSize), MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) throw std::bad_alloc();
  askForLargePages(grown, wholePages(newSize));
  return static_cast<char*>(grown);
#else
  char* grown = allocateInputBlock(newSize);
  std::memcpy(grown, block, size);
  releaseInputBlock(block, size);
  return grown;
#endif
}

void releaseInputBlock(char* block, std::size_t size) { ::munmap(block, wholePages(size)); }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void prepareStandardStreams() {
#ifdef F_SETPIPE_SZ
  // A pipe of 1 MiB (what an unprivileged process may ask for by default)
  // instead of 64 KiB: a long line comes in fewer, larger reads, and the
  // reader is woken far less often. Nothing happens unless it is a pipe.
  ::fcntl(STDIN_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
  // A reader that goes away (`tallyvon-eval < big.txt | head -1`) is then a
  // failed write that is reported, not a silent end by the signal.
  ::signal(SIGPIPE, SIG_IGN);
}

std::optional<std::string_view> mapStandardInput(std::size_t minimumSize) {
  struct stat file {};
  if (::fstat(STDIN_FILENO, &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  const off_t offset = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
  if (offset < 0 || offset >= file.st_size) return std::nullopt;
  const auto left = static_cast<std::size_t>(file.st_size - offset);
  if (left < minimumSize) return std::nullopt;
  const auto page = static_cast<off_t>(::sysconf(_SC_PAGESIZE));
  const off_t start = offset - offset % page;
  const auto length = static_cast<std::size_t>(file.st_size - start);
  void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, STDIN_FILENO, start);
  if (mapped == MAP_FAILED) return std::nullopt;
  struct sigaction onBusError {};
  onBusError.sa_handler = reportShrunkInput;
  ::sigaction(SIGBUS, &onBusError, nullptr);
  ::madvise(mapped, length, MADV_SEQUENTIAL);
  ::lseek(STDIN_FILENO, file.st_size, SEEK_SET);
  return std::string_view(static_cast<const char*>(mapped) + (offset - start), left);
}

Transfer readStandardInput(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, capacity);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    if (errno != EINTR) return {0, errno};
  }
}

Transfer writeStandardOutput(const char* data, std::size_t size) {
  return writeAll(STDOUT_FILENO, data, size);
}

void writeStandardError(std::string_view text) {
  writeAll(STDERR_FILENO, text.data(), text.size());
}

std::string errorText(int error) { return std::strerror(error); }

}  // namespace tallyvon::io
