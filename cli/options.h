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

// Exit statuses of tallyvon-eval.
inline constexpr int kExitAllGood = 0;
inline constexpr int kExitSomeLineFailed = 1;
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitInputOutputError = 3;

struct ExitStatusMeaning {
  int status;
  const char* meaning;
};

// What each exit status means, in the words of the help (evalHelp) and of
// the README's table, which a test holds to this one.
inline constexpr ExitStatusMeaning kExitStatusMeanings[] = {
    {kExitAllGood, "every line was cleared, shown or evaluated"},
    {kExitSomeLineFailed, "some line was rejected or ended in an error"},
    {kExitBadCommandLine, "bad command line (the usage goes to standard error)"},
    {kExitInputOutputError,
     "standard input could not be read, or standard output could not be written (full disk, "
     "closed, reader gone): reported in one line on standard error, and reading stops"},
};

// Whether `c` may be the decimal separator of the output: a printable ASCII
// character that cannot be read as part of another number, so not a digit,
// an operator ("+", "-", "*", "/"), the exponent letter "E" or "e", a blank
// or a control character. "," and ";" are accepted; "5", "-", "E", " ",
// "\n" and bytes from 0x80 on are not.
bool isAcceptedDecimalSeparator(char c);

// Parses the arguments after the program name. Options are "--json",
// "--decimal-separator C" (or "--decimal-separator=C", C one accepted
// byte), "-h" or "--help", and "--", after which everything is a line. Any
// other argument that starts with "--" is an error; everything else, "-5"
// included, is a line.
// Returns nothing and sets `error` for a bad command line.
std::optional<EvalOptions> parseEvalOptions(const std::vector<std::string>& args,
                                            std::string& error);

// The short usage shown with a command-line error.
inline constexpr const char* kEvalUsage =
    "usage: tallyvon-eval [--json] [--decimal-separator C] [LINE ...]\n"
    "       tallyvon-eval -h | --help\n";

// The whole help, for -h and --help, with the exit statuses of
// kExitStatusMeanings at its end.
std::string evalHelp();

}  // namespace tallyvon
