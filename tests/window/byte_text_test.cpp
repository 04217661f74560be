// The shown form of byte texts: named rows, the header's examples, and the
// round trip as a property over many random byte strings.

#include "window/byte_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tallyvon {
namespace {

using namespace std::string_literals;

struct ShownCase {
  const char* name;
  std::string bytes;
  QString shown;
};

class ByteText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ByteText, ShowsTheBytesAndReadsThemBack) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(bytesToShownText(c.bytes), c.shown);
  EXPECT_EQ(shownTextToBytes(c.shown), c.bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteText,
    ::testing::Values(
        ShownCase{"Empty",              "",                   u""_qs},
        ShownCase{"Ascii",              "12.5+3",             u"12.5+3"_qs},
        ShownCase{"Latin1",             "caf\xE9",            u"caf\\xE9"_qs},
        ShownCase{"ShiftJis",           "\x82\xA0",           u"\\x82\\xA0"_qs},
        ShownCase{"ShiftJisTrailBackslash", "\x95\x5C\x8E\xA6", u"\\x95\\\\x8E\\xA6"_qs},
        ShownCase{"LoneContinuation",   "\x80",               u"\\x80"_qs},
        ShownCase{"TruncatedSequence",  "1\xE3\x81",          u"1\\xE3\\x81"_qs},
        ShownCase{"Overlong",           "\xC0\xAF",           u"\\xC0\\xAF"_qs},
        ShownCase{"EncodedSurrogate",   "\xED\xA0\x80",       u"\\xED\\xA0\\x80"_qs},
        ShownCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", u"\\xF4\\x90\\x80\\x80"_qs},
        ShownCase{"WindowsPath",        "C:\\temp\\x",        u"C:\\temp\\x"_qs},
        ShownCase{"LookalikeEscape",    "\\xE9",              u"\\x5CxE9"_qs},
        ShownCase{"LookalikeBackslash", "\\x5C",              u"\\x5Cx5C"_qs},
        ShownCase{"AsciiEscapeStays",   "\\x31",              u"\\x31"_qs},
        ShownCase{"LowerCaseStays",     "\\xe9",              u"\\xe9"_qs},
        ShownCase{"JapaneseUtf8",       "メモリ 一",          u"メモリ 一"_qs},
        ShownCase{"OutsideTheBasicPlane", "\xF0\x9F\x98\x80", u"\U0001F600"_qs},
        ShownCase{"ByteOrderMark",      "\xEF\xBB\xBF" "1",   u"\uFEFF1"_qs},
        ShownCase{"NulByte",            "a\0b"s,              QStringView(u"a\0b", 3).toString()}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The examples of byte_text.h, as written there.
TEST(ByteTextHeader, ExamplesHold) {
  EXPECT_EQ(bytesToShownText("12.5"), u"12.5"_qs);
  EXPECT_EQ(bytesToShownText("caf\xE9"), u"caf\\xE9"_qs);
  EXPECT_EQ(bytesToShownText("\x82\xA0"), u"\\x82\\xA0"_qs);
  EXPECT_EQ(bytesToShownText("C:\\temp"), u"C:\\temp"_qs);
  EXPECT_EQ(bytesToShownText("\\xE9"), u"\\x5CxE9"_qs);
  EXPECT_EQ(bytesToShownText("\xE9\x9B\xBB"), u"電"_qs);
  EXPECT_EQ(shownTextToBytes(u"caf\\xE9"_qs), "caf\xE9");
  EXPECT_EQ(shownTextToBytes(u"\\x5CxE9"_qs), "\\xE9");
  EXPECT_EQ(shownTextToBytes(u"\\x31"_qs), "\\x31");
  EXPECT_EQ(shownTextToBytes(u"\\xe9"_qs), "\\xe9");
  EXPECT_EQ(shownTextToBytes(u"é"_qs), "\xC3\xA9");
}

// A lone half of a surrogate pair has no UTF-8 form; it cannot come from
// bytes, and reads as U+FFFD.
TEST(ByteText, LoneSurrogateReadsAsReplacementCharacter) {
  EXPECT_EQ(shownTextToBytes(QString(QChar(0xD800)) + u"1"_qs),
            "\xEF\xBF\xBD"
            "1");
}

// Random byte strings made of the pieces that matter: backslashes, "x",
// hexadecimal digits of both cases, high bytes, valid UTF-8 and ASCII.
std::string randomBytes(std::mt19937& random) {
  static const std::string pieces[] = {"\\",
                                       "x",
                                       "X",
                                       "5",
                                       "C",
                                       "c",
                                       "E",
                                       "9",
                                       "F",
                                       "0",
                                       "a",
                                       "8",
                                       "\x80",
                                       "\xE9",
                                       "\xFF",
                                       "\xC3",
                                       "\xA9",
                                       "\xE3\x81\x82",
                                       "\xF0\x9F\x98\x80",
                                       "\xEF\xBB\xBF",
                                       "\xED",
                                       "\xA0",
                                       std::string(1, '\0'),
                                       "\n"};
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) + 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string bytes;
  for (int n = length(random); n > 0; --n) {
    const std::size_t i = pick(random);
    if (i < std::size(pieces)) {
      bytes += pieces[i];
    } else {
      bytes.push_back(static_cast<char>(anyByte(random)));
    }
  }
  return bytes;
}

TEST(ByteText, EveryByteStringComesBackExactly) {
  std::mt19937 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    const std::string bytes = randomBytes(random);
    const QString shown = bytesToShownText(bytes);
    ASSERT_EQ(shownTextToBytes(shown), bytes) << "case " << i;
    ASSERT_EQ(bytesToShownText(shownTextToBytes(shown)), shown) << "case " << i;
  }
}

}  // namespace
}  // namespace tallyvon
