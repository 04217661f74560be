#include "tests/e2e/case_table.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace tallyvon {

namespace {

const std::set<std::string, std::less<>> kActions = {
    "settings", "history-file", "type",   "key",  "click",    "rightclick",
    "popup",    "views",        "resize", "drag", "maximize", "start"};
const std::set<std::string, std::less<>> kChecks = {
    "result",         "error-box",       "no-error-box", "exit",  "file",
    "first-run-file", "setting",         "height",       "width", "on-top",
    "on-screen",      "saved-on-screen", "clipboard"};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::pair<std::string, std::string> verbAndRest(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, space)), std::string(line.substr(space + 1))};
}

}  // namespace

std::vector<TableCase> readCaseTable(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<TableCase> cases;
  std::string raw;
  for (int number = 1; std::getline(file, raw); ++number) {
    const std::string_view line = trimmed(raw);
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
    };
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('|')) {
      if (cases.empty() || cases.back().steps.empty()) fail("a text line outside a step");
      std::string_view text = line.substr(1);
      if (text.starts_with(' ')) text.remove_prefix(1);
      cases.back().steps.back().text.emplace_back(text);
      continue;
    }
    auto [verb, argument] = verbAndRest(line);
    if (verb == "case") {
      const bool repeated =
          std::any_of(cases.begin(), cases.end(),
                      [&name = argument](const TableCase& c) { return c.name == name; });
      if (argument.empty() || repeated) fail("missing or repeated case name");
      cases.push_back({argument, number, {}});
      continue;
    }
    if (cases.empty()) fail("a step before the first case");
    CaseStep step{number, verb, false, argument, {}};
    if (verb == "expect") {
      std::tie(step.verb, step.argument) = verbAndRest(argument);
      step.check = true;
      if (!kChecks.contains(step.verb)) fail("unknown check " + step.verb);
    } else if (!kActions.contains(verb)) {
      fail("unknown step " + verb);
    }
    // The files written before the start come first.
    const auto beforeStart = [](const CaseStep& s) {
      return s.verb == "settings" || s.verb == "history-file";
    };
    if (beforeStart(step) &&
        !std::all_of(cases.back().steps.begin(), cases.back().steps.end(), beforeStart)) {
      fail(verb + " must come before the other steps of a case");
    }
    cases.back().steps.push_back(std::move(step));
  }
  return cases;
}

}  // namespace tallyvon
