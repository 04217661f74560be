#pragma once
// What the settings tests expect of a refused write: an EIniFileException
// whose message names the settings file in full.

#include <functional>
#include <optional>
#include <string>

#include "settings/ini_file_exception.h"

namespace tallyvon::testing {

// The message of a write to the file at `fullPath` that is refused.
inline std::string refusalFor(const std::string& fullPath) {
  return fullPath + " に書き込めません";
}

// The error that `write` raises, or nothing when it raises none.
inline std::optional<EIniFileException> refusalOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const EIniFileException& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace tallyvon::testing
