#pragma once
// The base of every error that the program raises itself: the engine's
// conversion error and float faults, and the settings file's refused write.
// It lives here because both the engine and the settings library raise
// errors and neither depends on the other.

#include <exception>
#include <string>
#include <utility>

namespace tallyvon {

// message() is the text that the error box shows (UTF-8), without the "."
// that the box may append; what() is the same text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The class's name as the user-facing tools report it ("EZeroDivide").
  virtual const char* className() const noexcept = 0;

 private:
  std::string message_;
};

}  // namespace tallyvon
