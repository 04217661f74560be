#include "settings/ini_file_exception.h"

#include <utility>

namespace tallyvon {

namespace {
std::string writeRefusedMessage(const std::string& filePath) {
  std::string message;
  const auto at = kIniFileWriteMessage.find("%s");
  message.append(kIniFileWriteMessage.substr(0, at));
  message.append(filePath);
  message.append(kIniFileWriteMessage.substr(at + 2));
  return message;
}
}  // namespace

EIniFileException::EIniFileException(const std::string& filePath, std::string reason)
    : std::runtime_error(writeRefusedMessage(filePath)),
      filePath_(filePath),
      reason_(std::move(reason)) {}

}  // namespace tallyvon
