#pragma once
// Splits a byte stream into lines, reading it in large blocks, or splits a
// block of memory that holds the whole input.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "cli/io.h"

namespace tallyvon {

class LineReader {
 public:
  // Fills the buffer with at most the given count of bytes, as
  // io::readStandardInput does: 0 bytes without an error is the end.
  using Source = std::function<io::Transfer(char*, std::size_t)>;

  // 2 MiB: one large page, where the system gives them (io::allocateInputBlock).
  static constexpr std::size_t kBlockSize = std::size_t{2} << 20;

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

  // The block that reading fills (io::allocateInputBlock), whose growth
  // moves pages rather than bytes.
  class Block {
   public:
    explicit Block(std::size_t size) : data_(io::allocateInputBlock(size)), size_(size) {}
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Block(Block&& other) noexcept;
    Block& operator=(Block&& other) noexcept;
    ~Block();

    char* data() const { return data_; }
    std::size_t size() const { return size_; }
    void grow(std::size_t size);

   private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
  };

  Source source_;
  Block buffer_;
  const char* data_ = nullptr;  // the buffer, or the whole input
  std::size_t begin_ = 0;       // start of the line not yet given
  std::size_t scanned_ = 0;     // [begin_, scanned_) holds no LF
  std::size_t end_ = 0;         // end of the data read
  bool atEnd_ = false;
  int error_ = 0;
};

}  // namespace tallyvon
