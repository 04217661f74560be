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

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileValueEncoding,
    ::testing::Values(
        EncodeCase{"Number", "12.5", "12.5"}, EncodeCase{"Empty", "", ""},
        EncodeCase{"EqualsAndBrackets", "a=b[c]", "a=b[c]"},
        EncodeCase{"PlainBackslash", "C:\\temp", "C:\\temp"},
        EncodeCase{"Japanese", "一二三", "一二三"}, EncodeCase{"Blanks", " 7 ", "\" 7 \""},
        EncodeCase{"TabAtTheEnd", "7\t", "\"7\t\""},
        // A comment sign in a value is part of it.
        EncodeCase{"Semicolon", "x;y", "x;y"}, EncodeCase{"LeadingSemicolon", ";x", ";x"},
        EncodeCase{"Hash", "#1", "#1"},
        EncodeCase{"BackslashesAndCommentSigns", "日本語テキスト¥\\x5C;#=end",
                   "日本語テキスト¥\\x5C;#=end"},
        EncodeCase{"Quotes", "\"q\"", "\"\"q\"\""},
        EncodeCase{"BackslashInQuotes", " \\", "\" \\\""},
        // Written plain, this would lose its quotes.
        EncodeCase{"SingleQuoted", "'12'", "\"'12'\""},
        // A quote at one end only, or two that differ, stay.
        EncodeCase{"SingleQuoteFirst", "'12", "'12"}, EncodeCase{"SingleQuoteLast", "12'", "12'"},
        EncodeCase{"MixedQuotes", "'12\"", "'12\""}, EncodeCase{"LoneQuote", "\"", "\""},
        EncodeCase{"SingleQuotesInside", "a'b'c", "a'b'c"},
        // The line end would take it.
        EncodeCase{"CarriageReturnLast", "1\r", "\"1\r\""},
        EncodeCase{"CarriageReturnInside", "1\r2", "1\r2"},
        // A line cannot hold a line feed.
        EncodeCase{"LineFeed", "one\ntwo", "one"},
        EncodeCase{"BlankBeforeLineFeed", "one \ntwo", "\"one \""}),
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
        // Nothing is an escape, in quotes or not, as in Windows' own service.
        DecodeCase{"BackslashesInQuotesKept", "\"a\\b\\\\c\"", "a\\b\\\\c"},
        DecodeCase{"BackslashNInQuotesKept", "\"a\\nb\\r\"", "a\\nb\\r"},
        DecodeCase{"PlainBackslashesKept", "C:\\temp\\", "C:\\temp\\"},
        DecodeCase{"UnclosedQuote", "\"unclosed", "\"unclosed"},
        DecodeCase{"PlainKeepsBackslashN", "a\\nb", "a\\nb"}, DecodeCase{"EmptyQuotes", "\"\"", ""},
        DecodeCase{"LoneQuote", "\"", "\""},
        // No comment after a value.
        DecodeCase{"SemicolonKept", "a;b", "a;b"}, DecodeCase{"HashKept", "1 # one", "1 # one"},
        DecodeCase{"OnlyOnePairTakenOff", "\"\"q\"\"", "\"q\""},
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

// Each comes back exactly, up to a line feed, which never reaches the file.
TEST_P(ProfileValueRoundTrip, ComesBackExactlyAndOnOneLine) {
  const std::string& text = GetParam().text;
  const std::string written = encodeProfileValue(text);
  EXPECT_EQ(written.find('\n'), std::string::npos) << written;
  EXPECT_FALSE(written.ends_with('\r')) << written;
  EXPECT_EQ(decodeProfileValue(written), GetParam().readBack()) << written;
}

INSTANTIATE_TEST_SUITE_P(AwkwardTexts, ProfileValueRoundTrip,
                         ::testing::ValuesIn(testing::awkwardTexts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tallyvon
