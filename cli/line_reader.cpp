#include "cli/line_reader.h"

#include <cstring>
#include <utility>

namespace tallyvon {

namespace {
std::string_view withoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}
}  // namespace

LineReader::Block::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

LineReader::Block& LineReader::Block::operator=(Block&& other) noexcept {
  if (this != &other) {
    if (data_ != nullptr) io::releaseInputBlock(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

LineReader::Block::~Block() {
  if (data_ != nullptr) io::releaseInputBlock(data_, size_);
}

void LineReader::Block::grow(std::size_t size) {
  data_ = io::growInputBlock(data_, size_, size);
  size_ = size;
}

LineReader::LineReader(Source source, std::size_t blockSize)
    : source_(std::move(source)), buffer_(blockSize), data_(buffer_.data()) {}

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
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (end_ > buffer_.size() / 2) {
    buffer_.grow(buffer_.size() * 2);
    data_ = buffer_.data();
  }
  const io::Transfer read = source_(buffer_.data() + end_, buffer_.size() - end_);
  if (read.error != 0 || read.bytes == 0) {
    atEnd_ = true;
    error_ = read.error;
    return false;
  }
  end_ += read.bytes;
  return true;
}

}  // namespace tallyvon
