#pragma once
// Memory texts that a plain "key=value" line would not keep as they are.

#include <string>
#include <vector>

namespace tallyvon::testing {

struct AwkwardText {
  std::string name;
  std::string text;
};

inline std::vector<AwkwardText> awkwardTexts() {
  using namespace std::string_literals;
  return {
      {"Empty", ""},
      {"PlainNumber", "12.5"},
      {"LeadingBlank", " 12"},
      {"TrailingBlanks", "12  "},
      {"OnlyBlanks", " \t "},
      {"DoubleQuoted", "\"12\""},
      {"LoneQuote", "\""},
      {"SingleQuoted", "'12'"},
      {"SingleQuoteFirst", "'12"},
      {"SingleQuotedBackslashes", "'\\n'"},
      {"EqualsSign", "a=b=c"},
      {"Semicolon", "1;2"},
      {"LeadingSemicolon", "; not a comment"},
      {"Hash", "#1"},
      {"SectionLookalike", "[Window]"},
      {"LineFeed", "1\n[Window]\nLeft=0"},
      {"CarriageReturns", "\r1\r\n2\r"},
      {"Backslashes", "C:\\temp\\n\\"},
      {"EscapesInQuotes", "\" \\n \\\\ \""},
      {"Japanese", "メモリ 一"},
      {"InvalidUtf8", "\xff\xfe\xc3"},
      {"NulByte", "a\0b"s},
      {"LongerThan2047Bytes", std::string(5000, '7') + "end"},
  };
}

}  // namespace tallyvon::testing
