#include "cli/line_reader.h"

#include <cstring>
#include <new>
#include <utility>

namespace tallyvon {

namespace {
std::string_view withoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}
}  // namespace

LineReader::LineReader(Source source, std::size_t blockSize)
    : source_(std::move(source)),
      buffer_(static_cast<char*>(std::malloc(blockSize))),
      capacity_(blockSize),
      data_(buffer_.get()) {
  if (!buffer_) throw std::bad_alloc();
}

LineReader::LineReader(std::string_view whole)
    : data_(whole.data()), end_(whole.size()), atEnd_(true) {}

std::optional<std::string_view> LineReader::next() {
  for (;;) {
    if (const void* lf = std::memchr(data_ + scanned_, '\n', end_ - scanned_)) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - data_);
      const std::string_view line(data_ + begin_, at - begin_);
      begin_ = scanned_ = at + 1;
      return withoutCr(line);
    }
    scanned_ = end_;
    if (!atEnd_ && fill()) continue;
    if (error_ != 0 || begin_ == end_) return std::nullopt;
    const std::string_view last(data_ + begin_, end_ - begin_);
    begin_ = scanned_ = end_;
    return withoutCr(last);
  }
}

bool LineReader::fill() {
  // Keep the unfinished line, moved to the front; a line longer than half
  // the buffer doubles it, so a long line is moved a bounded number of
  // times per byte.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (end_ > capacity_ / 2) {
    char* larger = static_cast<char*>(std::realloc(buffer_.get(), capacity_ * 2));
    if (larger == nullptr) throw std::bad_alloc();
    (void)buffer_.release();
    buffer_.reset(larger);
    capacity_ *= 2;
    data_ = larger;
  }
  const io::Transfer read = source_(buffer_.get() + end_, capacity_ - end_);
  if (read.error != 0 || read.bytes == 0) {
    atEnd_ = true;
    error_ = read.error;
    return false;
  }
  end_ += read.bytes;
  return true;
}

}  // namespace tallyvon
