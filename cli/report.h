#pragma once
// How tallyvon-eval reports one evaluation: evaluateInPlace(input) gave ev.

#include <string>
#include <string_view>

#include "engine/evaluation.h"

namespace tallyvon {

// One JSON object on one line (no newline): {"input", "outcome", "line",
// "result" (null when the result field is left unchanged), "error" (null or
// {"kind", "message"})}. Bytes that are not valid UTF-8 are replaced by
// U+FFFD; control characters are escaped, so the object never spans lines.
std::string evaluationJson(std::string_view input, const LineEvaluation& ev);

// The line of plain output: the result text, empty for a rejected line and
// for an error.
std::string_view plainResult(const LineEvaluation& ev);

// The message for standard error of a rejected or failed line, safe to show
// on a terminal (terminal_text.h): the input and a number text in it are
// escaped and shortened. Empty for the other outcomes.
// "2*-3" -> "rejected: '2*-3' is not a line of numbers joined by single
// + - * / operators"; "5/0" -> "0 による浮動小数点数除算"
std::string evaluationProblem(std::string_view input, const LineEvaluation& ev);

}  // namespace tallyvon
