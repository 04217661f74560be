/*
 * Checks how a memory slot's stored bytes become the text on screen and how that text becomes
 * bytes again, with fakeShiftJis standing in for the ANSI code page. Bytes that form valid UTF-8
 * are read as such; otherwise the whole text goes through the code page. A byte that neither can
 * read is shown as a lone surrogate, 0xDC00 plus the byte, so that saving can restore it. Saving
 * also takes the original bytes, because an unchanged text must keep them exactly while a changed
 * one is written as UTF-8.
 */
#include "window/form/memory_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "tests/window/form/fake_shift_jis.h"

namespace tallyvon {
namespace {

struct DisplayCase {
  const char* name;
  // The cases split literals such as "\xBB" "1" because a hex escape takes every hex digit that
  // follows; joined, the 1 would become part of the escape.
  std::string bytes;
  // For the unassigned pair 81 40 only the first byte is escaped, to 0xDC81; 0x40 is then read by
  // itself as "@".
  std::u16string shown;
};

class MemoryTextDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(MemoryTextDisplay, ReadsUtf8AsUtf8AndAnythingElseInTheAnsiCodePage) {
  EXPECT_EQ(memoryTextForDisplay(GetParam().bytes, fakeShiftJis), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryTextDisplay,
    testing::Values(DisplayCase{"Ascii", "12.5", u"12.5"}, DisplayCase{"Empty", "", u""},
                    DisplayCase{"Utf8",
                                "\xE9\x9B\xBB"
                                "1",
                                u"電1"},
                    DisplayCase{"ShiftJis",
                                "\x93\x64"
                                "1",
                                u"電1"},
                    DisplayCase{"ShiftJisHalfWidth", "\xB1\x82\xA0", u"ｱあ"},
                    // C3 A9 alone would be UTF-8 "é"; in this text they are ﾃ and ｩ.
                    DisplayCase{"ShiftJisHoldingAUtf8Run", "\x82\xA0\xC3\xA9", u"あﾃｩ"},
                    DisplayCase{"LeadByteAtTheEnd", "1\x93", u"1\xDC93"},
                    DisplayCase{"UnassignedPairKeepsBothBytes",
                                "\x81\x40"
                                "A",
                                u"\xDC81@A"},
                    DisplayCase{"UnassignedBytes",
                                "\x80\xFF"
                                "2",
                                u"\xDC80\xDCFF"
                                "2"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

struct SaveCase {
  const char* name;
  std::string original;
  // The text at the time of saving, which may have been edited since it was read from the original
  // bytes.
  std::u16string shown;
  std::string saved;
};

class MemoryTextSave : public testing::TestWithParam<SaveCase> {};

TEST_P(MemoryTextSave, KeepsAnUnchangedTextsBytesAndWritesAChangedOneAsUtf8) {
  const SaveCase& c = GetParam();
  // For the original bytes 93 64, an unchanged 電 would be saved as 93 64 again, but 電1 becomes E9
  // 9B BB 31. An escaped 0xDC80 goes back to the single byte 80 even in a changed text.
  const std::string saved = memoryTextToSave(c.original, c.shown, fakeShiftJis);
  EXPECT_EQ(saved, c.saved);
  // Whatever is saved reads back as it was shown.
  EXPECT_EQ(memoryTextForDisplay(saved, fakeShiftJis), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryTextSave,
    testing::Values(SaveCase{"UnchangedShiftJis", "\x93\x64\xB1", u"電ｱ", "\x93\x64\xB1"},
                    SaveCase{"UnchangedUnreadableBytes", "\x80\x93", u"\xDC80\xDC93", "\x80\x93"},
                    SaveCase{"UnchangedUtf8", "\xE9\x9B\xBB", u"電", "\xE9\x9B\xBB"},
                    SaveCase{"ChangedShiftJis", "\x93\x64", u"電1",
                             "\xE9\x9B\xBB"
                             "1"},
                    SaveCase{"ReplacedByAResult", "\x82\xA0", u"3", "3"},
                    SaveCase{"Cleared", "\x82\xA0", u"", ""},
                    SaveCase{"TypedIntoAnEmptySlot", "", u"ア", "\xE3\x82\xA2"},
                    // An unreadable byte the user left in place stays that byte.
                    SaveCase{"ChangedAroundAnUnreadableByte", "\x80",
                             u"\xDC80"
                             "1",
                             "\x80"
                             "1"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tallyvon
