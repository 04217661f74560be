#include "cli/options.h"

#include <string_view>

#include "cli/terminal_text.h"

namespace tallyvon {

namespace {

// The help between the usage and the exit statuses.
constexpr std::string_view kHelpBody =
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
    "Exit status:\n";

// `text` broken at blanks into lines of at most `width` bytes after an
// indent: `first` on the first line, as many blanks on the others.
std::string wrapped(std::string_view first, std::string_view text, std::size_t width) {
  const std::string indent(first.size(), ' ');
  std::string out(first);
  std::size_t lineStart = 0;
  std::size_t column = first.size();
  while (lineStart < text.size()) {
    std::size_t end = text.find(' ', lineStart);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(lineStart, end - lineStart);
    if (column > indent.size() && column + 1 + word.size() > width) {
      out += "\n" + indent;
      column = indent.size();
    } else if (column > indent.size()) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = end + 1;
  }
  return out + "\n";
}

}  // namespace

std::string evalHelp() {
  constexpr std::size_t kWidth = 79;
  std::string help = std::string(kEvalUsage) + std::string(kHelpBody);
  for (const ExitStatusMeaning& exit : kExitStatusMeanings) {
    help += wrapped("  " + std::to_string(exit.status) + "  ", exit.meaning, kWidth);
  }
  return help;
}

bool isAcceptedDecimalSeparator(char c) {
  const bool printable = c > ' ' && c < 0x7F;
  const bool digit = c >= '0' && c <= '9';
  const bool operatorChar = c == '+' || c == '-' || c == '*' || c == '/';
  const bool exponent = c == 'E' || c == 'e';
  return printable && !digit && !operatorChar && !exponent;
}

std::optional<EvalOptions> parseEvalOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  EvalOptions options;
  constexpr std::string_view kSeparatorOption = "--decimal-separator";
  bool onlyLines = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyLines) {
      options.lines.push_back(arg);
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg.rfind("--", 0) != 0) {
      options.lines.push_back(arg);
    } else if (arg == "--") {
      onlyLines = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == kSeparatorOption || arg.rfind(std::string(kSeparatorOption) + "=", 0) == 0) {
      std::string value;
      if (arg == kSeparatorOption) {
        if (i + 1 == args.size()) {
          error = "--decimal-separator needs a character";
          return std::nullopt;
        }
        value = args[++i];
      } else {
        value = arg.substr(kSeparatorOption.size() + 1);
      }
      if (value.size() != 1 || !isAcceptedDecimalSeparator(value[0])) {
        error =
            "--decimal-separator takes one printable character that is not a digit, "
            "+ - * /, E, e or a blank, not " +
            quotedForTerminal(value);
        return std::nullopt;
      }
      options.decimalSeparator = value[0];
    } else {
      error = "unknown option " + quotedForTerminal(arg);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace tallyvon
