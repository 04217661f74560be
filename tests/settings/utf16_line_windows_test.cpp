// The 8-bit text of a UTF-16 settings file's line on Windows, in the code
// pages of a Japanese and a Western system: what Windows' own profile
// functions would give where the code page holds the line, UTF-8 where it
// does not, and the line's units back from either.

#include "settings/utf16_line_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace tallyvon {
namespace {

constexpr unsigned kJapanese = 932;
constexpr unsigned kWestern = 1252;

struct CodePageLineCase {
  const char* name;
  unsigned codePage;
  std::u16string line;
  std::string text;
};

class Utf16LineInCodePage : public ::testing::TestWithParam<CodePageLineCase> {};

TEST_P(Utf16LineInCodePage, GivesTheTextAndTheLineBack) {
  const CodePageLineCase& c = GetParam();
  EXPECT_EQ(textOfUtf16LineInCodePage(c.codePage, c.line), c.text);
  EXPECT_TRUE(utf16OfTextLineInCodePage(c.codePage, c.text) == c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16LineInCodePage,
    ::testing::Values(
        CodePageLineCase{"Ascii", kJapanese, u"Left=-5", "Left=-5"},
        CodePageLineCase{"JapaneseInShiftJis", kJapanese, u"memory1=電卓",
                         "memory1=\x93\x64\x91\xEC"},
        CodePageLineCase{"HalfWidthKatakanaInShiftJis", kJapanese, u"m=ｱ", "m=\xB1"},
        CodePageLineCase{"LatinOutsideShiftJis", kJapanese, u"m=café", "m=caf\xC3\xA9"},
        CodePageLineCase{"JapaneseOutsideWestern", kWestern, u"memory1=電卓",
                         "memory1=\xE9\x9B\xBB\xE5\x8D\x93"},
        CodePageLineCase{"LatinInWestern", kWestern, u"m=café", "m=caf\xE9"},
        // Its Western bytes C3 A9 would read as the UTF-8 of "é".
        CodePageLineCase{"WesternThatReadsAsUtf8", kWestern, u"Ã©", "\xC3\x83\xC2\xA9"},
        // The whole line goes one way: one character outside the code page
        // puts all of it in UTF-8.
        CodePageLineCase{"MixedLine", kJapanese, u"m=電é", "m=\xE9\x9B\xBB\xC3\xA9"},
        CodePageLineCase{"Utf8CodePage", CP_UTF8, u"m=電é", "m=\xE9\x9B\xBB\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Shift-JIS line whose bytes happen to be valid UTF-8 would read back as
// other characters; it goes in UTF-8 instead.
TEST(Utf16LineInCodePage, ShiftJisThatReadsAsUtf8GoesInUtf8) {
  const std::string shiftJis = "\xE9\x9B\xBB";
  wchar_t units[8];
  const int count = MultiByteToWideChar(kJapanese, MB_ERR_INVALID_CHARS, shiftJis.data(),
                                        static_cast<int>(shiftJis.size()), units, 8);
  ASSERT_GT(count, 0);
  const std::u16string line(reinterpret_cast<const char16_t*>(units), count);
  const std::string text = textOfUtf16LineInCodePage(kJapanese, line);
  EXPECT_NE(text, shiftJis);
  EXPECT_TRUE(utf16OfTextLineInCodePage(kJapanese, text) == line);
}

// Bytes that the code page cannot read (a lead byte without its trail
// byte) are held as lone units and come back as they were.
TEST(Utf16LineInCodePage, UnreadableBytesComeBackAsTheyWere) {
  for (const std::string bytes : {"m=\x93", "\x93\x64\x93", "m=\xFF\xFD"}) {
    EXPECT_EQ(textOfUtf16LineInCodePage(kJapanese, utf16OfTextLineInCodePage(kJapanese, bytes)),
              bytes);
  }
}

}  // namespace
}  // namespace tallyvon
