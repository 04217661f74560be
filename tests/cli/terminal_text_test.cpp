// Outside text in messages: UTF-8 walking, escaping and shortening.

#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/utf8.h"

namespace tallyvon {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::size_t length;
  bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Lengths of invalid sequences as Unicode's maximal-subpart substitution
// counts them (one U+FFFD each).
const Utf8Case kUtf8Cases[] = {
    {"Ascii", "A+", 1, true},
    {"TwoBytes", "\xC3\xA9!", 2, true},
    {"ThreeBytes", "\xE3\x81\x82", 3, true},
    {"FourBytes", "\xF0\x9F\x98\x80", 4, true},
    {"LoneContinuation", "\x80", 1, false},
    {"OverlongLead", "\xC0\xAF", 1, false},
    {"ByteFF", "\xFF", 1, false},
    {"CutAtEnd", "\xE3\x81", 2, false},
    {"CutBeforeAscii", "\xE3\x81+", 2, false},
    {"OverlongThree", "\xE0\x80\x80", 1, false},
    {"Surrogate", "\xED\xA0\x80", 1, false},
    {"BeyondUnicode", "\xF4\x90\x80\x80", 1, false},
    {"LeadF5", "\xF5\x80", 1, false},
};

class Utf8Table : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Table, FindsTheFirstCharacter) {
  const Utf8Character c = firstUtf8Character(GetParam().bytes);
  EXPECT_EQ(c.length, GetParam().length);
  EXPECT_EQ(c.valid, GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Table, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuoteCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

const QuoteCase kQuoteCases[] = {
    {"Plain", "1+2", 64, "'1+2'"},
    {"Empty", "", 64, "''"},
    {"Japanese", "1あ2", 64, "'1あ2'"},
    {"EscapeSequence", "\x1B[2J\x1B]0;title\x07", 64, "'\\x1B[2J\\x1B]0;title\\x07'"},
    {"LineBreaks", "1\r\n2", 64, "'1\\x0D\\x0A2'"},
    {"Nul", std::string{'1', '\0', '2'}, 64, "'1\\x002'"},
    {"Delete", "\x7F", 64, "'\\x7F'"},
    {"C1Csi", std::string("\xC2\x9B") + "31m", 64, "'\\xC2\\x9B31m'"},
    {"NoBreakSpaceStays", "\xC2\xA0", 64, "'\xC2\xA0'"},
    {"InvalidBytes", "1\xFF\xE3\x81+", 64, "'1\\xFF\\xE3\\x81+'"},
    {"Backslash", "\\x1B", 64, "'\\\\x1B'"},
    {"ExactlyAtLimit", "12345678", 8, "'12345678'"},
    {"Shortened", "123456789", 8, "'12345678…' (9 bytes)"},
    {"ShortenedAtCharacter", "1234567あ", 8, "'1234567…' (10 bytes)"},
    {"ShortenedEscaped", "\x1B\x1B\x1B\x1B\x1B", 2, "'\\x1B\\x1B…' (5 bytes)"},
};

class QuoteTable : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTable, EscapesAndShortens) {
  EXPECT_EQ(quotedForTerminal(GetParam().text, GetParam().limit), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Texts, QuoteTable, ::testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuotedForTerminal, EveryByteComesOutPrintable) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string quoted = quotedForTerminal(all, all.size());
  for (const char c : quoted) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 0x20 && b != 0x7F) << int{b};
  }
  EXPECT_NE(quoted.find("\\x80\\x81"), std::string::npos);  // lone continuation bytes
}

TEST(QuotedForTerminal, HundredMegabyteLineStaysShort) {
  const std::string line(100'000'000, '7');
  EXPECT_EQ(quotedForTerminal(line),
            "'" + std::string(kShownTextLimit, '7') + "…' (100000000 bytes)");
}

}  // namespace
}  // namespace tallyvon
