#pragma once
// How tallyvon-eval reports one evaluation: evaluate(input) gave ev.

#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "engine/evaluation.h"

namespace tallyvon {

// Writes one JSON object on one line (no newline) to `out`: {"input",
// "outcome", "line", "result" (null when the result field is left
// unchanged), "error" (null or {"kind", "message"})}. Bytes that are not
// valid UTF-8 are replaced by U+FFFD; control characters are escaped, so the
// object never spans lines. The input goes out piece by piece as it is
// escaped: a long line is not copied.
void writeEvaluationJson(OutputBuffer& out, std::string_view input, const Evaluation& ev);

// The message for standard error of a rejected or failed line, safe to show
// on a terminal (terminal_text.h): the input and a number text in it are
// escaped and shortened. Empty for the other outcomes.
// "2*-3" -> "rejected: '2*-3' is not a line of numbers joined by single
// + - * / operators"; "5/0" -> "0 による浮動小数点数除算"
std::string evaluationProblem(std::string_view input, const Evaluation& ev);

}  // namespace tallyvon
