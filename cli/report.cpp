#include "cli/report.h"

#include "cli/terminal_text.h"
#include "common/json_string.h"
#include "common/message_pattern.h"
#include "engine/errors.h"

namespace tallyvon {

namespace {

struct ErrorDescription {
  std::string kind;
  std::string message;
  std::string terminalMessage;  // with the number text shortened
};

// The error of an evaluation; the error must be set.
ErrorDescription describeError(const Evaluation& ev) {
  try {
    ev.rethrowIfError();
  } catch (const EConvertError& e) {
    return {e.className(), e.message(),
            fillMessagePattern(kConvertErrorMessage, escapedForTerminal(e.numberText()))};
  } catch (const Exception& e) {
    return {e.className(), e.message(), e.message()};
  } catch (const std::exception& e) {
    return {"Exception", e.what(), quotedForTerminal(e.what())};
  }
  return {"Exception", "", ""};
}

bool leavesResultUnchanged(Outcome outcome) {
  return outcome == Outcome::kRejected || outcome == Outcome::kError;
}

}  // namespace

void writeEvaluationJson(OutputBuffer& out, std::string_view input, const Evaluation& ev) {
  out.append("{\"input\":");
  appendJsonString(out, input);
  out.append(",\"outcome\":\"");
  out.append(outcomeName(ev.outcome));
  out.append("\",\"line\":");
  appendJsonString(out, input.substr(0, ev.lineLength));
  out.append(",\"result\":");
  if (leavesResultUnchanged(ev.outcome)) {
    out.append("null");
  } else {
    appendJsonString(out, ev.resultText(input));
  }
  out.append(",\"error\":");
  if (ev.outcome == Outcome::kError) {
    const ErrorDescription error = describeError(ev);
    out.append("{\"kind\":");
    appendJsonString(out, error.kind);
    out.append(",\"message\":");
    appendJsonString(out, error.message);
    out.append("}");
  } else {
    out.append("null");
  }
  out.append("}");
}

std::string evaluationProblem(std::string_view input, const Evaluation& ev) {
  if (ev.outcome == Outcome::kError) return describeError(ev).terminalMessage;
  if (ev.outcome == Outcome::kRejected) {
    return "rejected: " + quotedForTerminal(input) +
           " is not a line of numbers joined by single + - * / operators";
  }
  return "";
}

}  // namespace tallyvon
