// The bytes of the calculator's texts in edit fields: named rows, the
// header's examples, and the round trips both ways as properties over many
// random byte strings and typed texts.

#include "window/form/field_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tallyvon {
namespace {

using namespace std::string_literals;

struct FieldTextCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

class FieldBytes : public ::testing::TestWithParam<FieldTextCase> {};

TEST_P(FieldBytes, HoldsTheBytesAndGivesThemBack) {
  const FieldTextCase& c = GetParam();
  EXPECT_EQ(bytesToFieldText(c.bytes), c.text);
  EXPECT_EQ(fieldTextToBytes(c.text), c.bytes);
}

// A foreign byte B is the unit 0xDC00 + B. (A hexadecimal escape in a u""
// literal takes every hexadecimal digit after it, hence the split literals.)
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldBytes,
    ::testing::Values(
        FieldTextCase{"Empty",              "",                   u""},
        FieldTextCase{"Ascii",              "12.5+3",             u"12.5+3"},
        FieldTextCase{"Latin1",             "caf\xE9",            u"caf\xDCE9"},
        FieldTextCase{"ShiftJis",           "\x82\xA0",           u"\xDC82\xDCA0"},
        FieldTextCase{"ShiftJisTrailBackslash", "\x95\x5C\x8E\xA6", u"\xDC95\\\xDC8E\xDCA6"},
        FieldTextCase{"LoneContinuation",   "\x80",               u"\xDC80"},
        FieldTextCase{"HighestByte",        "\xFF",               u"\xDCFF"},
        FieldTextCase{"TruncatedSequence",  "1\xE3\x81",          u"1\xDCE3\xDC81"},
        FieldTextCase{"ForeignByteBeforeUtf8", "\xE9\xE3\x81\x82", u"\xDCE9" u"あ"},
        FieldTextCase{"Overlong",           "\xC0\xAF",           u"\xDCC0\xDCAF"},
        FieldTextCase{"EncodedSurrogate",   "\xED\xB3\xA9",       u"\xDCED\xDCB3\xDCA9"},
        FieldTextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        FieldTextCase{"WindowsPath",        "C:\\temp\\x",        u"C:\\temp\\x"},
        FieldTextCase{"TypedEscapeOfABackslash", "\\x5C",        u"\\x5C"},
        FieldTextCase{"TypedEscapeOfAByte", "\\xE9",              u"\\xE9"},
        FieldTextCase{"JapaneseUtf8",       "メモリ 一",          u"メモリ 一"},
        FieldTextCase{"OutsideTheBasicPlane", "\xF0\x9F\x98\x80", u"\U0001F600"},
        FieldTextCase{"ByteOrderMark",      "\xEF\xBB\xBF" "1",   u"\uFEFF1"},
        // A Windows edit field would end its text at a NUL character.
        FieldTextCase{"NulByte",            "a\0b"s,              u"a\xDC00" u"b"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The examples of field_bytes.h, as written there.
TEST(FieldBytesHeader, ExamplesHold) {
  EXPECT_EQ(bytesToFieldText("12.5"), u"12.5");
  EXPECT_EQ(bytesToFieldText("caf\xE9"), u"caf\xDCE9");
  EXPECT_EQ(bytesToFieldText("ab\0cd"s),
            u"ab\xDC00"
            u"cd");
  EXPECT_EQ(bytesToFieldText("\x82\xA0"), u"\xDC82\xDCA0");
  EXPECT_EQ(bytesToFieldText("\\x5C"), u"\\x5C");
  EXPECT_EQ(bytesToFieldText("\xE9\x9B\xBB"), u"電");
  EXPECT_EQ(fieldTextToBytes(u"caf\xDCE9"), "caf\xE9");
  EXPECT_EQ(fieldTextToBytes(u"\xDC00"), "\0"s);
  EXPECT_EQ(fieldTextToBytes(u"\\xE9"), "\\xE9");
  EXPECT_EQ(fieldTextToBytes(u"é"), "\xC3\xA9");
  EXPECT_EQ(fieldTextToBytes(u"\xD800"
                             u"1"),
            "\xEF\xBF\xBD"
            "1");
}

// Lone surrogates that stand for no byte have no UTF-8 form: a first half
// without its second, and the second halves below U+DC80.
TEST(FieldBytes, OtherLoneSurrogatesReadAsReplacementCharacter) {
  EXPECT_EQ(fieldTextToBytes(u"\xDBFF"), "\xEF\xBF\xBD");
  EXPECT_EQ(fieldTextToBytes(u"\xDC41"), "\xEF\xBF\xBD");
  EXPECT_EQ(fieldTextToBytes(u"\xDD00"), "\xEF\xBF\xBD");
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

TEST(FieldBytes, EveryByteStringComesBackExactly) {
  std::mt19937 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    const std::string bytes = randomBytes(random);
    const std::u16string text = bytesToFieldText(bytes);
    ASSERT_EQ(fieldTextToBytes(text), bytes) << "case " << i;
    ASSERT_EQ(bytesToFieldText(fieldTextToBytes(text)), text) << "case " << i;
  }
}

// Random texts as a user types or pastes them: escapes that look like the
// ones a byte might have been shown as, backslashes, accented and Japanese
// letters, a character outside the basic plane, U+FFFD and U+FEFF.
std::u16string randomTypedText(std::mt19937& random) {
  static const std::u16string pieces[] = {
      u"\\", u"x", u"5C", u"E9", u"\\x5C",      u"\\xE9",  u"\\xff",  u"1",
      u".",  u" ", u"é",  u"あ", u"\U0001F600", u"\uFFFD", u"\uFEFF", u"\U0010FFFF"};
  std::uniform_int_distribution<int> length(0, 16);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::u16string text;
  for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
  return text;
}

TEST(FieldBytes, EveryTypedTextComesBackAsTyped) {
  std::mt19937 random(20240612);
  for (int i = 0; i < 100000; ++i) {
    const std::u16string typed = randomTypedText(random);
    ASSERT_EQ(bytesToFieldText(fieldTextToBytes(typed)), typed) << "case " << i;
  }
}

}  // namespace
}  // namespace tallyvon
