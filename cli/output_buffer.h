#pragma once
// Collects output and hands it on in large writes.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "cli/io.h"

namespace tallyvon {

class OutputBuffer {
 public:
  // Writes all the bytes or reports an error, as io::writeStandardOutput.
  using Sink = std::function<io::Transfer(const char*, std::size_t)>;

  static constexpr std::size_t kCapacity = std::size_t{1} << 16;

  explicit OutputBuffer(Sink sink, std::size_t capacity = kCapacity);

  // Adds bytes, writing the buffer out whenever it fills. After a failed
  // write everything is dropped.
  void append(std::string_view text) {
    if (text.size() <= capacity_ - used_) {
      std::memcpy(buffer_.get() + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      appendBeyondCapacity(text);
    }
  }
  void append(char c) {
    if (used_ == capacity_) flush();
    if (error_ == 0) buffer_[used_++] = c;
  }

  // Writes what is buffered. False once any write has failed.
  bool flush();

  // The error of the first failed write, 0 for none.
  int error() const { return error_; }

 private:
  void appendBeyondCapacity(std::string_view text);

  Sink sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  int error_ = 0;
};

}  // namespace tallyvon
