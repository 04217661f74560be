#pragma once
// tallyvon-eval's raw input and output: standard input, output and error as
// bytes, with no text translation and no buffering of their own. Everything
// that tallyvon-eval reads or writes goes through these functions; each
// platform has its own implementation file (io_posix.cpp, io_windows.cpp).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyvon::io {

// What one read or write moved: a count of bytes, or an error code (an errno
// value, 0 for none).
struct Transfer {
  std::size_t bytes = 0;
  int error = 0;
};

// The arguments after the program name, as the program's 8-bit text
// (UTF-8). POSIX: argv as it is. Windows: the command line as the system
// keeps it (UTF-16), converted, since argv holds only what the ANSI code
// page can say.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Puts the standard streams into byte mode where the platform has another
// (Windows: binary mode, so that no CR is added to the output and none is
// taken from the input), and makes a write to a pipe whose reader has gone
// fail with EPIPE instead of ending the process (POSIX: SIGPIPE ignored).
void prepareStandardStreams();

// The rest of standard input as one block of memory, when standard input is
// a regular file with at least `minimumSize` bytes left that the platform
// can map; nothing otherwise (then read it with readStandardInput). The
// file's offset moves to its end, as reading it would. The block lasts until
// the process ends; should the file shrink meanwhile, the process says so on
// standard error and ends with status 3.
std::optional<std::string_view> mapStandardInput(std::size_t minimumSize);

// Reads at most `capacity` bytes of standard input into `buffer`, waiting
// only until some are there. 0 bytes without an error is the end of input.
// Interrupted reads are retried.
Transfer readStandardInput(char* buffer, std::size_t capacity);

// Memory for the input that reading fills: a block that may grow to hold a
// line of any length. POSIX: pages of its own, apart from the heap, offered
// as large pages where the system has them, so that filling a long line
// costs a page fault per 2 MiB, not per 4 KiB; growing moves the pages, not
// the bytes. Windows: the heap. Both throw std::bad_alloc when there is no
// memory left.
char* allocateInputBlock(std::size_t size);
// The block grown to `newSize` with its first `size` bytes kept; the old
// address is no longer valid.
char* growInputBlock(char* block, std::size_t size, std::size_t newSize);
void releaseInputBlock(char* block, std::size_t size);

// Writes all `size` bytes to standard output, or stops at the first error.
// Interrupted and partial writes are retried. A reader that has gone away
// gives EPIPE once prepareStandardStreams has run.
Transfer writeStandardOutput(const char* data, std::size_t size);

// Writes `text` to standard error as well as it can; errors are ignored,
// since there is nowhere left to report them.
void writeStandardError(std::string_view text);

// The system's text for an error code: 28 -> "No space left on device".
std::string errorText(int error);

}  // namespace tallyvon::io
