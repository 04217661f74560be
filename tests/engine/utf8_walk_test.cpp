// Walking UTF-8 back from the end must cut a text where walking forward from
// its start does; BACK and the error box rely on the one, the window's shown
// text and the command-line tool on the other.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/utf8.h"

namespace tallyvon {
namespace {

// The last character met when `s` is walked from its start.
Utf8Character lastByWalkingForward(std::string_view s) {
  Utf8Character c;
  for (std::size_t at = 0; at < s.size(); at += c.length) c = firstUtf8Character(s.substr(at));
  return c;
}

// Every string of up to five bytes from the bytes at the edges of UTF-8's
// ranges: ASCII, continuation bytes around the narrower second-byte ranges,
// leads that are never valid, and leads of each length with the special ones.
TEST(Utf8Walk, BackFindsTheCharacterThatForwardEndsWith) {
  const unsigned char bytes[] = {'1',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                 0xC2, 0xDF, 0xE0, 0xE3, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
  const std::size_t n = std::size(bytes);
  std::string s;
  for (std::size_t length = 1; length <= 5; ++length) {
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < length; ++i) combinations *= n;
    s.assign(length, '\0');
    for (std::size_t k = 0; k < combinations; ++k) {
      std::size_t rest = k;
      for (std::size_t i = 0; i < length; ++i, rest /= n) s[i] = static_cast<char>(bytes[rest % n]);
      const Utf8Character back = lastUtf8Character(s);
      const Utf8Character forward = lastByWalkingForward(s);
      ASSERT_EQ(back.length, forward.length) << ::testing::PrintToString(s);
      ASSERT_EQ(back.valid, forward.valid) << ::testing::PrintToString(s);
      ASSERT_EQ(back.codePoint, forward.codePoint) << ::testing::PrintToString(s);
    }
  }
}

// Every code point at the edges of the four lengths, written and read back.
TEST(Utf8Walk, WritingThenReadingGivesTheCodePointBack) {
  for (const char32_t codePoint :
       {U'\0', U'A', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, U'あ',
        char32_t{0xFFFD}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string bytes;
    appendUtf8(bytes, codePoint);
    const Utf8Character read = firstUtf8Character(bytes);
    EXPECT_TRUE(read.valid) << static_cast<unsigned>(codePoint);
    EXPECT_EQ(read.length, bytes.size()) << static_cast<unsigned>(codePoint);
    EXPECT_EQ(read.codePoint, codePoint);
  }
  std::string example;
  appendUtf8(example, U'あ');
  EXPECT_EQ(example, "\xE3\x81\x82");
}

}  // namespace
}  // namespace tallyvon
