#pragma once
// How tallyvon-eval reports one evaluation.

#include <string>

#include "engine/evaluation.h"

namespace tallyvon {

// One JSON object on one line (no newline): {"input", "outcome", "line",
// "result" (null when the result field is left unchanged), "error" (null or
// {"kind", "message"})}. Bytes that are not valid UTF-8 are replaced by
// U+FFFD.
std::string evaluationJson(const std::string& input, const Evaluation& ev);

// The message for standard error of a rejected or failed line; empty for
// the other outcomes.
std::string evaluationProblem(const std::string& input, const Evaluation& ev);

}  // namespace tallyvon
