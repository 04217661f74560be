#pragma once
// Splits a byte stream into lines, reading it in large blocks, or splits a
// block of memory that holds the whole input.

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/io.h"

namespace tallyvon {

class LineReader {
 public:
  // Fills the buffer with at most the given count of bytes, as
  // io::readStandardInput does: 0 bytes without an error is the end.
  using Source = std::function<io::Transfer(char*, std::size_t)>;

  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  // Reads blocks of `blockSize` bytes, more for a longer line.
  explicit LineReader(Source source, std::size_t blockSize = kBlockSize);

  // Splits `whole`, which must outlive the reader; nothing is copied.
  explicit LineReader(std::string_view whole);

  // The next line without its LF, and without the CR of a CRLF; the last
  // line needs no LF. The view lasts until the next call. Nothing at the end
  // of input, and nothing after a read error (error() then says which; a
  // line that the error cut short is not given).
  // "1\r\n2\n\n3" -> "1", "2", "", "3"; "" -> no line; "1\n" -> "1" only.
  std::optional<std::string_view> next();

  // The read error that ended the input, 0 for none.
  int error() const { return error_; }

 private:
  // Reads one more block behind the unread data; false at the end.
  bool fill();

  struct Free {
    void operator()(char* p) const { std::free(p); }
  };

  Source source_;
  // Grown with realloc, which can move a large block without copying it.
  std::unique_ptr<char, Free> buffer_;
  std::size_t capacity_ = 0;
  const char* data_ = nullptr;  // the buffer, or the whole input
  std::size_t begin_ = 0;       // start of the line not yet given
  std::size_t scanned_ = 0;     // [begin_, scanned_) holds no LF
  std::size_t end_ = 0;         // end of the data read
  bool atEnd_ = false;
  int error_ = 0;
};

}  // namespace tallyvon
