#include "cli/report.h"

#include <nlohmann/json.hpp>

#include "engine/errors.h"

namespace tallyvon {

namespace {
// The error's class name and message; the error must be set.
std::pair<std::string, std::string> describeError(const Evaluation& ev) {
  try {
    ev.rethrowIfError();
  } catch (const Exception& e) {
    return {e.className(), e.message()};
  } catch (const std::exception& e) {
    return {"Exception", e.what()};
  }
  return {"Exception", ""};
}

bool leavesResultUnchanged(Outcome outcome) {
  return outcome == Outcome::kRejected || outcome == Outcome::kError;
}
}  // namespace

std::string evaluationJson(const std::string& input, const Evaluation& ev) {
  nlohmann::ordered_json object;
  object["input"] = input;
  object["outcome"] = outcomeName(ev.outcome);
  object["line"] = ev.line;
  if (leavesResultUnchanged(ev.outcome)) {
    object["result"] = nullptr;
  } else {
    object["result"] = ev.result;
  }
  if (ev.outcome == Outcome::kError) {
    const auto [kind, message] = describeError(ev);
    object["error"] = {{"kind", kind}, {"message", message}};
  } else {
    object["error"] = nullptr;
  }
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string evaluationProblem(const std::string& input, const Evaluation& ev) {
  if (ev.outcome == Outcome::kError) return describeError(ev).second;
  if (ev.outcome == Outcome::kRejected) {
    return "rejected: '" + input + "' is not a line of numbers joined by single + - * / operators";
  }
  return "";
}

}  // namespace tallyvon
