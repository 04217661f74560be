#pragma once
// The end-to-end table (cases.txt) read for a runner in this process: the
// same format that run_cases.py reads for the real windows.

#include <string>
#include <vector>

namespace tallyvon {

struct CaseStep {
  int line = 0;
  std::string verb;               // "type", "click", ...; a check without "expect"
  bool check = false;             // an "expect" line
  std::string argument;           // the rest of the line
  std::vector<std::string> text;  // the "| " lines below the step
};

struct TableCase {
  std::string name;
  int line = 0;
  std::vector<CaseStep> steps;
};

// Throws std::runtime_error with the file and line for a line it does not
// understand.
std::vector<TableCase> readCaseTable(const std::string& path);

}  // namespace tallyvon
