#pragma once
// The errors that the calculator engine raises. Each carries the message text
// that the error box shows (UTF-8), without the "." that the box may append.

#include <string>
#include <string_view>

#include "common/exception.h"

namespace tallyvon {

inline constexpr std::string_view kConvertErrorMessage = "'%s' は浮動小数点数ではありません";
inline constexpr std::string_view kInvalidOpMessage = "不正な浮動小数点数演算命令";
inline constexpr std::string_view kZeroDivideMessage = "0 による浮動小数点数除算";
inline constexpr std::string_view kOverflowMessage = "浮動小数点数のオーバーフロー";

// A number text that the text-to-number conversion rejects.
// EConvertError("1.2.3").message() -> "'1.2.3' は浮動小数点数ではありません"
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view numberText);
  const char* className() const noexcept override { return "EConvertError"; }
  // The rejected number text, as given: "1.2.3".
  const std::string& numberText() const noexcept { return numberText_; }

 private:
  std::string numberText_;
};

// Float faults of the arithmetic.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError(std::string(kInvalidOpMessage)) {}
  const char* className() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError(std::string(kZeroDivideMessage)) {}
  const char* className() const noexcept override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError(std::string(kOverflowMessage)) {}
  const char* className() const noexcept override { return "EOverflow"; }
};

}  // namespace tallyvon
