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
inline constexpr int kExitAllGood = 0;         // every line cleared, shown or evaluated
inline constexpr int kExitSomeLineFailed = 1;  // a line was rejected or ended in an error
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitInputOutputError = 3;  // input unreadable or output unwritable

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

// The whole help, for -h and --help.
inline constexpr const char* kEvalHelp =
    "usage: tallyvon-eval [--json] [--decimal-separator C] [LINE ...]\n"
    "       tallyvon-eval -h | --help\n"
    "\n"
    "Evaluates each LINE as one click of \"=\" in the calculator: decimal numbers\n"
    "and + - * / strictly from left to right, without precedence. With no LINE,\n"
    "evaluates each line of standard input (LF or CRLF).\n"
    "\n"
    "Options:\n"
    "  --json                 write one JSON object per line instead of the result\n"
    "  --decimal-separator C  use C instead of the locale's decimal point; C is one\n"
    "                         printable ASCII character other than a digit, + - * /,\n"
    "                         E or e\n"
    "  -h, --help             show this help\n"
    "  --                     take every later argument as a LINE\n"
    "\n"
    "Output: exactly one line on standard output for each line evaluated, the\n"
    "result or, for a rejected line or an error, an empty line. A rejected line\n"
    "and an error are also reported on standard error.\n"
    "\n"
    "JSON fields, in this order:\n"
    "  input    the line as given (bytes that are not UTF-8 become U+FFFD)\n"
    "  outcome  \"cleared\" (empty line), \"shown\" (digits only, shown as typed),\n"
    "           \"evaluated\", \"rejected\" or \"error\"\n"
    "  line     the line after trailing operators and points are removed\n"
    "  result   the result text; null for \"rejected\" and \"error\"\n"
    "  error    null, or {\"kind\", \"message\"}: kind EConvertError, EZeroDivide,\n"
    "           EInvalidOp or EOverflow, and the calculator's message\n"
    "\n"
    "Exit status:\n"
    "  0  every line was cleared, shown or evaluated\n"
    "  1  some line was rejected or ended in an error\n"
    "  2  bad command line\n"
    "  3  standard input could not be read or standard output could not be\n"
    "     written (reported on standard error; reading stops)\n";

}  // namespace tallyvon
