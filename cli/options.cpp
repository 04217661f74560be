#include "cli/options.h"

#include <string_view>

#include "cli/terminal_text.h"

namespace tallyvon {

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
