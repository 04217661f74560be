#pragma once
// The error raised when the settings file cannot be written.

#include <string>
#include <string_view>

#include "common/exception.h"

namespace tallyvon {

// Message pattern; %s is the settings file's full path.
inline constexpr std::string_view kIniFileWriteMessage = "%s に書き込めません";

// A write to the settings file that was refused: the file or its folder is
// not writable, the path names a folder, the disk is full, ...
// what(), like message() of every Exception, is the text that the error box
// shows, without a final ".":
// EIniFileException("/opt/calc/tallyvon.ini").what()
//   -> "/opt/calc/tallyvon.ini に書き込めません"
// reason() says, for developers only, what the system refused; it is never
// shown in the error box. A write to a folder in the file's place
//   -> reason() "open file: Is a directory"
class EIniFileException : public Exception {
 public:
  explicit EIniFileException(const std::string& filePath, std::string reason = {});

  const std::string& filePath() const noexcept { return filePath_; }
  const std::string& reason() const noexcept { return reason_; }
  const char* className() const noexcept override { return "EIniFileException"; }

 private:
  std::string filePath_;
  std::string reason_;
};

}  // namespace tallyvon
