#include "cli/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tallyvon {
namespace {

TEST(EvalOptions, ParsesOptionsAndLines) {
  std::string error;
  auto o =
      parseEvalOptions({"--json", "1+2", "--decimal-separator", ",", "-5", "--", "--json"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->json);
  EXPECT_EQ(o->decimalSeparator, ',');
  EXPECT_EQ(o->lines, (std::vector<std::string>{"1+2", "-5", "--json"}));
  EXPECT_FALSE(o->help);

  o = parseEvalOptions({"--decimal-separator=;"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->decimalSeparator, ';');
  EXPECT_TRUE(o->lines.empty());
}

TEST(EvalOptions, DashHIsHelpUnlessAfterDoubleDash) {
  std::string error;
  for (const char* help : {"-h", "--help"}) {
    const auto o = parseEvalOptions({"1+2", help}, error);
    ASSERT_TRUE(o) << help;
    EXPECT_TRUE(o->help) << help;
  }
  const auto o = parseEvalOptions({"--", "-h"}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->help);
  EXPECT_EQ(o->lines, (std::vector<std::string>{"-h"}));
}

TEST(EvalOptions, RejectsBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {"--decimal-separator"},
      {"--decimal-separator", ""},
      {"--decimal-separator", ",,"},
      {"--decimal-separator=ab"},
      {"--jsn"},
      {"--"
       "verbose"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parseEvalOptions(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

struct SeparatorCase {
  const char* name;
  char separator;
  bool accepted;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }

// A separator that could be read as part of a number, an operator or a
// line break would make a result read as something else ("0525" for 1/4).
const SeparatorCase kSeparators[] = {
    {"Comma", ',', true},       {"Point", '.', true},
    {"Semicolon", ';', true},   {"Apostrophe", '\'', true},
    {"Underscore", '_', true},  {"LetterX", 'x', true},
    {"Tilde", '~', true},       {"Digit0", '0', false},
    {"Digit5", '5', false},     {"Digit9", '9', false},
    {"Plus", '+', false},       {"Minus", '-', false},
    {"Times", '*', false},      {"Divide", '/', false},
    {"ExponentE", 'E', false},  {"ExponentLowerE", 'e', false},
    {"Space", ' ', false},      {"Tab", '\t', false},
    {"Newline", '\n', false},   {"CarriageReturn", '\r', false},
    {"Nul", '\0', false},       {"Escape", '\x1B', false},
    {"Delete", '\x7F', false},  {"HighByte", '\xA4', false},
    {"Byte255", '\xFF', false},
};

class SeparatorTable : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorTable, AcceptsOnlyBytesThatCannotJoinANumber) {
  const SeparatorCase& c = GetParam();
  EXPECT_EQ(isAcceptedDecimalSeparator(c.separator), c.accepted);
  const std::string value(1, c.separator);
  for (const auto& args : {std::vector<std::string>{"--decimal-separator", value},
                           std::vector<std::string>{"--decimal-separator=" + value}}) {
    std::string error;
    const auto o = parseEvalOptions(args, error);
    EXPECT_EQ(static_cast<bool>(o), c.accepted) << args.size();
    if (o) {
      EXPECT_EQ(o->decimalSeparator, c.separator);
    }
    // A refused control or high byte is shown escaped, never raw.
    const auto byte = static_cast<unsigned char>(c.separator);
    if (!o && (byte < 0x20 || byte >= 0x7F)) {
      EXPECT_EQ(error.find(c.separator), std::string::npos) << error;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bytes, SeparatorTable, ::testing::ValuesIn(kSeparators),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
