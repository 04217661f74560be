#pragma once
// Command line of tallyvon-eval.

#include <optional>
#include <string>
#include <vector>

namespace tallyvon {

struct EvalOptions {
  bool json = false;
  std::optional<char> decimalSeparator;  // overrides the locale's
  std::vector<std::string> lines;        // none: read standard input
  bool help = false;
};

// Parses the arguments after the program name. Options are "--json",
// "--decimal-separator C" (or "--decimal-separator=C", C one byte), "--help"
// and "--", after which everything is a line. Any other argument that
// starts with "--" is an error; everything else, "-5" included, is a line.
// Returns nothing and sets `error` for a bad command line.
std::optional<EvalOptions> parseEvalOptions(const std::vector<std::string>& args,
                                            std::string& error);

inline constexpr const char* kEvalUsage =
    "usage: tallyvon-eval [--json] [--decimal-separator C] [LINE ...]\n"
    "Evaluates each LINE as one click of \"=\", strictly left to right; with no\n"
    "LINE, evaluates each line of standard input.\n";

}  // namespace tallyvon
