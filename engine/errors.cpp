#include "engine/errors.h"

namespace tallyvon {

namespace {
std::string formatWithText(std::string_view pattern, std::string_view text) {
  std::string out;
  const auto at = pattern.find("%s");
  out.append(pattern.substr(0, at));
  out.append(text);
  out.append(pattern.substr(at + 2));
  return out;
}
}  // namespace

EConvertError::EConvertError(std::string_view numberText)
    : Exception(formatWithText(kConvertErrorMessage, numberText)), numberText_(numberText) {}

}  // namespace tallyvon
