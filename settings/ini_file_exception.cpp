#include "settings/ini_file_exception.h"

#include <utility>

#include "common/message_pattern.h"

namespace tallyvon {

EIniFileException::EIniFileException(const std::string& filePath, std::string reason)
    : Exception(fillMessagePattern(kIniFileWriteMessage, filePath)),
      filePath_(filePath),
      reason_(std::move(reason)) {}

}  // namespace tallyvon
