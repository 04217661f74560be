// UTF-16 and 8-bit texts read as UTF-8, as a settings file in UTF-16
// holds them (the NUL byte as U+0000): bytes that are no UTF-8 survive the
// way there and back, so that a memory text in Latin-1 or Shift-JIS is
// written into a UTF-16 file and read back unchanged.

#include "common/utf16_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tallyvon {
namespace {

using namespace std::string_literals;

struct BytesCase {
  const char* name;
  std::string bytes;
};

class Utf16BytesRoundTrip : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Utf16BytesRoundTrip, GivesTheSameBytesBack) {
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(bytesOfUtf16(utf16OfBytes(bytes)), bytes);
}

std::string allByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16BytesRoundTrip,
    ::testing::Values(BytesCase{"Ascii", "memory1=12.5"}, BytesCase{"Japanese", "電卓"},
                      BytesCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80"},
                      BytesCase{"Latin1", "caf\xE9"}, BytesCase{"ShiftJis", "\x93\x64\x91\xEC"},
                      // The UTF-8 forms of a surrogate, which no UTF-8 holds.
                      BytesCase{"SurrogateForms", "\xED\xA0\x80\xED\xB3\xA9"},
                      BytesCase{"Overlong", "\xC0\xAF\xE0\x80\xAF"},
                      BytesCase{"CutShort", "\xE9\x9B"}, BytesCase{"NulByte", "a\0b"s},
                      BytesCase{"EveryByte", allByteValues()}),
    [](const auto& info) { return std::string(info.param.name); });

// Units that a UTF-16 file may hold, and the same units after the way to
// bytes and back.
struct UnitsCase {
  const char* name;
  std::u16string units;
  std::u16string back;
};

class Utf16UnitsRoundTrip : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(Utf16UnitsRoundTrip, GivesTheUnitsBack) {
  EXPECT_EQ(utf16OfBytes(bytesOfUtf16(GetParam().units)), GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16UnitsRoundTrip,
    ::testing::Values(UnitsCase{"Japanese", u"m=電卓", u"m=電卓"},
                      UnitsCase{"SurrogatePair", u"\xD83D\xDE00", u"\xD83D\xDE00"},
                      UnitsCase{"HeldByte", u"caf\xDCE9", u"caf\xDCE9"},
                      UnitsCase{"Nul", u"a\0b"s, u"a\0b"s},
                      // A lone surrogate has no bytes: it is read as U+FFFD.
                      UnitsCase{"LoneHighSurrogate", u"\xD800x", u"\xFFFDx"},
                      UnitsCase{"LoneLowSurrogate", u"x\xDC00", u"x\xFFFD"},
                      UnitsCase{"PairTheWrongWayRound", u"\xDE00\xD83D", u"\xFFFD\xFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each way on its own: characters for valid UTF-8, a held unit for a byte
// that is none, and U+FFFD for a lone surrogate, which has no byte.
TEST(Utf16Bytes, MapsEachWay) {
  const struct {
    std::string bytes;
    std::u16string units;
  } toUnits[] = {{"Left=5", u"Left=5"}, {"\xE9\x9B\xBB", u"電"}, {"caf\xE9", u"caf\xDCE9"}};
  for (const auto& c : toUnits) EXPECT_TRUE(utf16OfBytes(c.bytes) == c.units) << c.bytes;
  const struct {
    std::u16string units;
    std::string bytes;
  } toBytes[] = {{u"電", "\xE9\x9B\xBB"},
                 {u"caf\xDCE9", "caf\xE9"},
                 {u"\xD800"
                  u"1",
                  "\xEF\xBF\xBD"
                  "1"}};
  for (const auto& c : toBytes) EXPECT_EQ(bytesOfUtf16(c.units), c.bytes);
}

}  // namespace
}  // namespace tallyvon
