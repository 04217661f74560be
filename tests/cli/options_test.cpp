#include "cli/options.h"

#include <gtest/gtest.h>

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

  o = parseEvalOptions({"--decimal-separator=;"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->decimalSeparator, ';');
  EXPECT_TRUE(o->lines.empty());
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

}  // namespace
}  // namespace tallyvon
