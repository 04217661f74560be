#include "settings/profile_value_form.h"

#include <gtest/gtest.h>

#include "tests/settings/awkward_texts.h"

namespace tallyvon {
namespace {

struct EncodeCase {
  const char* name;
  const char* value;
  const char* written;
};

class ProfileValueEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ProfileValueEncoding, WritesPlainWhereverThatReadsBack) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(encodeProfileValue(c.value), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileValueEncoding,
                         ::testing::Values(EncodeCase{"Number", "12.5", "12.5"},
                                           EncodeCase{"Empty", "", ""},
                                           EncodeCase{"EqualsAndBrackets", "a=b[c]", "a=b[c]"},
                                           EncodeCase{"PlainBackslash", "C:\\temp", "C:\\temp"},
                                           EncodeCase{"Japanese", "一二三", "一二三"},
                                           EncodeCase{"Blanks", " 7 ", "\" 7 \""},
                                           EncodeCase{"Semicolon", "x;y", "\"x;y\""},
                                           EncodeCase{"Quotes", "\"q\"", "\"\"q\"\""},
                                           EncodeCase{"LineBreak", "one\ntwo", "\"one\\ntwo\""},
                                           EncodeCase{"BackslashInQuotes", " \\", "\" \\\\\""},
                                           // Written plain, these would lose their single quotes.
                                           EncodeCase{"SingleQuoted", "'12'", "\"'12'\""},
                                           EncodeCase{"SingleQuoteFirst", "'12", "\"'12\""},
                                           EncodeCase{"SingleQuoteLast", "12'", "\"12'\""},
                                           EncodeCase{"SingleQuotesInside", "a'b'c", "a'b'c"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
  const char* name;
  const char* raw;
  const char* value;
};

class ProfileValueDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ProfileValueDecoding, ReadsHandWrittenValues) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(decodeProfileValue(c.raw), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileValueDecoding,
    ::testing::Values(
        DecodeCase{"BlanksAround", " \t12.5  ", "12.5"}, DecodeCase{"Quoted", "\" 7 \"", " 7 "},
        DecodeCase{"QuotedAfterBlanks", "  \"x\"  ", "x"},
        DecodeCase{"Escapes", "\"a\\nb\\r\\\\\"", "a\nb\r\\"},
        DecodeCase{"UnknownEscapeKept", "\"C:\\temp\"", "C:\\temp"},
        DecodeCase{"UnclosedQuote", "\"unclosed", "\"unclosed"},
        DecodeCase{"PlainKeepsBackslashN", "a\\nb", "a\\nb"}, DecodeCase{"EmptyQuotes", "\"\"", ""},
        DecodeCase{"SingleQuoted", "'abc'", "abc"},
        DecodeCase{"SingleQuotedAfterBlanks", " \t'x' ", "x"},
        DecodeCase{"BlanksInSingleQuotes", "' 7 '", " 7 "},
        DecodeCase{"NoEscapesInSingleQuotes", "'a\\nb\\'", "a\\nb\\"},
        DecodeCase{"EmptySingleQuotes", "''", ""}, DecodeCase{"LoneSingleQuote", "'", "'"},
        DecodeCase{"UnclosedSingleQuote", "'unclosed", "'unclosed"},
        DecodeCase{"MixedQuotes", "'a\"", "'a\""},
        DecodeCase{"SingleInsideDouble", "\"'q'\"", "'q'"},
        DecodeCase{"DoubleInsideSingle", "'\"q\"'", "\"q\""}),
    [](const auto& info) { return std::string(info.param.name); });

class ProfileValueRoundTrip : public ::testing::TestWithParam<testing::AwkwardText> {};

TEST_P(ProfileValueRoundTrip, ComesBackExactlyAndOnOneLine) {
  const std::string& text = GetParam().text;
  const std::string written = encodeProfileValue(text);
  EXPECT_EQ(written.find_first_of("\r\n"), std::string::npos) << written;
  EXPECT_EQ(decodeProfileValue(written), text) << written;
}

INSTANTIATE_TEST_SUITE_P(AwkwardTexts, ProfileValueRoundTrip,
                         ::testing::ValuesIn(testing::awkwardTexts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tallyvon
