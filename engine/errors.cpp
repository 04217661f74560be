#include "engine/errors.h"

#include "common/message_pattern.h"

namespace tallyvon {

EConvertError::EConvertError(std::string_view numberText)
    : Exception(fillMessagePattern(kConvertErrorMessage, numberText)), numberText_(numberText) {}

}  // namespace tallyvon
