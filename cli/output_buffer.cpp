#include "cli/output_buffer.h"

#include <utility>

namespace tallyvon {

OutputBuffer::OutputBuffer(Sink sink, std::size_t capacity)
    : sink_(std::move(sink)), buffer_(new char[capacity]), capacity_(capacity) {}

bool OutputBuffer::flush() {
  if (error_ == 0 && used_ > 0) error_ = sink_(buffer_.get(), used_).error;
  used_ = 0;
  return error_ == 0;
}

void OutputBuffer::appendBeyondCapacity(std::string_view text) {
  if (!flush()) return;
  if (text.size() >= capacity_) {
    error_ = sink_(text.data(), text.size()).error;
  } else {
    std::memcpy(buffer_.get(), text.data(), text.size());
    used_ = text.size();
  }
}

}  // namespace tallyvon
