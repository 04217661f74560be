#pragma once
// The whole of tallyvon-eval after start-up: parses the command line,
// evaluates the lines and reports, through cli/io.h.

#include <string>
#include <vector>

namespace tallyvon {

// Runs tallyvon-eval with the arguments after the program name and returns
// its exit status (kExit... in cli/options.h). The float environment and the
// decimal separator must be set up already.
int runEvalTool(const std::vector<std::string>& args);

}  // namespace tallyvon
