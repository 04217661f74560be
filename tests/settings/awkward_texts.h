#pragma once
// Memory texts that a plain "key=value" line would not keep as they are.

#include <optional>
#include <string>
#include <vector>

namespace tallyvon::testing {

struct AwkwardText {
  std::string name;
  std::string text;
  // What a file keeps of it, where that is not the text itself: a line
  // cannot hold a line feed.
  std::optional<std::string> keptAs = std::nullopt;

  std::string readBack() const { return keptAs.value_or(text); }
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
      {"LineFeed", "1\n[Window]\nLeft=0", "1"},
      {"CarriageReturns", "\r1\r\n2\r", "\r1\r"},
      {"CarriageReturnInside", "1\r2"},
      {"Backslashes", "C:\\temp\\n\\"},
      {"EscapesInQuotes", "\" \\n \\\\ \""},
      {"BackslashesAndCommentSigns", "日本語テキスト¥\\x5C;#=end"},
      {"BlanksAtBothEnds", " sp "},
      {"Japanese", "メモリ 一"},
      {"InvalidUtf8", "\xff\xfe\xc3"},
      {"NulByte", "a\0b"s},
      {"LongerThan2047Bytes", std::string(5000, '7') + "end"},
  };
}

}  // namespace tallyvon::testing
