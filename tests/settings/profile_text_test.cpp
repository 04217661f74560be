#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tallyvon {
namespace {

using namespace std::string_literals;

struct FindCase {
  std::string name;
  std::string text;
  std::string section;
  std::string key;
  std::optional<std::string> expected;
};

class FindProfileValue : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindProfileValue, FindsTheFirstEntryOfTheFirstSection) {
  const FindCase& c = GetParam();
  EXPECT_EQ(findProfileValue(c.text, c.section, c.key), c.expected);
}

const std::optional<std::string> kMissing = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindProfileValue,
    ::testing::Values(
        FindCase{"Exact", "[Window]\nLeft=664\n", "Window", "Left", "664"},
        FindCase{"NamesIgnoreLetterCase", "[WINDOW]\nleft=1\n", "window", "LEFT", "1"},
        FindCase{"LowerCaseWrittenCapitalRead", "[Memory]\nmemory1=2\n", "Memory", "Memory1", "2"},
        FindCase{"BlanksAroundNamesAndEquals", "  [ Window ]  \n \tLeft  =  7 \t\n", "Window",
                 "Left", "7"},
        FindCase{"CrLfLines", "[Window]\r\nLeft=5\r\n", "Window", "Left", "5"},
        FindCase{"NoFinalLineBreak", "[Window]\nLeft=5", "Window", "Left", "5"},
        FindCase{"EmptyValue", "[Memory]\nmemory1=\n", "Memory", "Memory1", ""},
        FindCase{"ValueWithEquals", "[Memory]\nmemory1=a=b\n", "Memory", "Memory1", "a=b"},
        FindCase{"QuotedValue", "[Memory]\nmemory1=\" 7 \"\n", "Memory", "Memory1", " 7 "},
        FindCase{"CommentsSkipped", "[Window]\n;Left=1\n  # Left=2\nLeft=3\n", "Window", "Left",
                 "3"},
        FindCase{"TextAfterSectionHeader", "[Window] ; main\nLeft=4\n", "Window", "Left", "4"},
        FindCase{"FirstEntryOfAKeyCounts", "[Window]\nLeft=1\nleft=2\n", "Window", "Left", "1"},
        FindCase{"GarbageAroundIsSkipped",
                 "\xff\xfe\0junk\n[Window]\nno equals here\n\0\0\nLeft=9"s, "Window", "Left", "9"},
        FindCase{"NulInValue", "[Memory]\nmemory1=a\0b\n"s, "Memory", "Memory1", "a\0b"s},
        FindCase{"MissingKey", "[Window]\nTop=1\n", "Window", "Left", kMissing},
        FindCase{"MissingSection", "[Memory]\nmemory1=1\n", "Window", "Left", kMissing},
        FindCase{"KeyOfAnotherSection", "[Memory]\nLeft=1\n[Window]\n", "Window", "Left", kMissing},
        FindCase{"EntryBeforeAnySection", "Left=1\n[Window]\n", "Window", "Left", kMissing},
        FindCase{"OnlyFirstSectionOfANameCounts", "[Window]\nTop=1\n[window]\nLeft=2\n", "Window",
                 "Left", kMissing},
        FindCase{"UnclosedBracketIsNoSection", "[Window\nLeft=4\n", "Window", "Left", kMissing},
        FindCase{"EmptyText", "", "Window", "Left", kMissing},
        FindCase{"InvalidKeyName", "[Window]\nLeft=4\n", "Window", " Left", kMissing},
        FindCase{"ByteOrderMarkBeforeFirstSection", "\xEF\xBB\xBF[Window]\r\nLeft=5\r\n", "Window",
                 "Left", "5"},
        FindCase{"ByteOrderMarkBeforeBlanks", "\xEF\xBB\xBF  [Window]\nLeft=5\n", "Window", "Left",
                 "5"},
        FindCase{"ByteOrderMarkBeforeEntry", "\xEF\xBB\xBFLeft=1\n[Window]\n", "Window", "Left",
                 kMissing},
        FindCase{"ByteOrderMarkOnlyAtStart", "[Memory]\n\xEF\xBB\xBF[Window]\nLeft=5\n", "Window",
                 "Left", kMissing},
        FindCase{"ValueStartingWithMarkKept", "[Memory]\nmemory1=\xEF\xBB\xBFx\n", "Memory",
                 "Memory1", "\xEF\xBB\xBFx"}),
    [](const auto& info) { return info.param.name; });

struct UpdateCase {
  std::string name;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

class WithProfileValue : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(WithProfileValue, ChangesOnlyTheOneEntry) {
  const UpdateCase& c = GetParam();
  const std::string after = withProfileValue(c.before, c.section, c.key, c.value);
  EXPECT_EQ(after, c.after);
  // A line keeps no line feed of a value (profileValueKept).
  EXPECT_EQ(findProfileValue(after, c.section, c.key), c.value.substr(0, c.value.find('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithProfileValue,
    ::testing::Values(
        UpdateCase{"FirstWriteIntoNothing", "", "Window", "Left", "664", "[Window]\nLeft=664\n"},
        UpdateCase{"InPlaceWithoutSecondEntry", "[Memory]\nMemory1=12.5\n", "Memory", "memory1",
                   "7", "[Memory]\nMemory1=7\n"},
        UpdateCase{"NewKeyAtEndOfItsSection", "[Window]\nLeft=1\n\n[Memory]\nmemory1=\n", "Window",
                   "Top", "18", "[Window]\nLeft=1\nTop=18\n\n[Memory]\nmemory1=\n"},
        UpdateCase{"NewKeyBeforeNextSectionsComment",
                   "[Window]\nLeft=1\n; memory slots\n[Memory]\n", "Window", "Top", "2",
                   "[Window]\nLeft=1\nTop=2\n; memory slots\n[Memory]\n"},
        UpdateCase{"NewKeyUnderEmptySection", "[Memory]\n", "Memory", "memory1", "x",
                   "[Memory]\nmemory1=x\n"},
        UpdateCase{"NewSectionAtEndOfFile", "[Window]\nLeft=1\n", "Memory", "memory1", "",
                   "[Window]\nLeft=1\n[Memory]\nmemory1=\n"},
        UpdateCase{"NoFinalLineBreak", "[Window]\nLeft=1", "Window", "Top", "2",
                   "[Window]\nLeft=1\nTop=2\n"},
        UpdateCase{"HeaderWithoutLineBreak", "[Memory]", "Memory", "memory1", "x",
                   "[Memory]\nmemory1=x\n"},
        UpdateCase{"FinalLoneCarriageReturn", "[Window]\nLeft=1\r", "Window", "Top", "2",
                   "[Window]\nLeft=1\r\nTop=2\n"},
        UpdateCase{"CrLfLinesKept", "[Window]\r\nLeft=1\r\n", "Window", "Top", "2",
                   "[Window]\r\nLeft=1\r\nTop=2\r\n"},
        UpdateCase{"CrLfInPlace", "[Window]\r\nLeft=1\r\n", "Window", "left", "-5",
                   "[Window]\r\nLeft=-5\r\n"},
        UpdateCase{"BlanksBeforeValueKept", "[Window]\n  Left =  1  \n", "Window", "Left", "664",
                   "[Window]\n  Left =  664\n"},
        UpdateCase{"EmptyValueWithBlanks", "[Memory]\nmemory1=   \n", "Memory", "memory1", "5",
                   "[Memory]\nmemory1=5\n"},
        UpdateCase{"OtherLinesByteForByte",
                   "; kept\r\n\n[Other]\nfoo = bar \n[Window]\nLeft=1\nx\xff\0y\n[Tail]\n"s,
                   "Window", "Left", "2",
                   "; kept\r\n\n[Other]\nfoo = bar \n[Window]\nLeft=2\nx\xff\0y\n[Tail]\n"s},
        UpdateCase{"AwkwardValueQuoted", "", "Memory", "memory1", " 7",
                   "[Memory]\nmemory1=\" 7\"\n"},
        UpdateCase{"LineFeedNeverRaw", "", "Memory", "memory1", "a\n[Window]\nLeft=1",
                   "[Memory]\nmemory1=a\n"},
        UpdateCase{"CommentSignsPlain", "", "Memory", "memory1", "a;b#c",
                   "[Memory]\nmemory1=a;b#c\n"},
        UpdateCase{"ByteOrderMarkKeptAndSectionFound", "\xEF\xBB\xBF[Window]\r\nLeft=1\r\n",
                   "Window", "Left", "2", "\xEF\xBB\xBF[Window]\r\nLeft=2\r\n"},
        UpdateCase{"ByteOrderMarkNewKeyInFirstSection", "\xEF\xBB\xBF[Window]\nLeft=1\n", "window",
                   "Top", "2", "\xEF\xBB\xBF[Window]\nLeft=1\nTop=2\n"},
        UpdateCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "Window", "Left", "664",
                   "\xEF\xBB\xBF[Window]\nLeft=664\n"}),
    [](const auto& info) { return info.param.name; });

TEST(WithProfileValue, AValueCannotAddAKeyOrSection) {
  const std::string injected = "x\n[Window]\nLeft=1\r\nTop=2";
  const std::string text = withProfileValue("[Window]\nTop=18\n", "Memory", "memory1", injected);
  EXPECT_EQ(findProfileValue(text, "Window", "Left"), std::nullopt);
  EXPECT_EQ(findProfileValue(text, "Window", "Top"), "18");
  EXPECT_EQ(findProfileValue(text, "Memory", "memory1"), "x");
}

struct NameCase {
  const char* name;
  const char* text;
  bool validSection;
  bool validKey;
};

class ProfileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, AreValidOnlyIfTheyCanBeFoundAgain) {
  const NameCase& c = GetParam();
  EXPECT_EQ(isValidProfileSectionName(c.text), c.validSection);
  EXPECT_EQ(isValidProfileKeyName(c.text), c.validKey);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileNames,
                         ::testing::Values(NameCase{"Plain", "Memory1", true, true},
                                           NameCase{"Empty", "", false, false},
                                           NameCase{"LeadingBlank", " Left", false, false},
                                           NameCase{"TrailingTab", "Left\t", false, false},
                                           NameCase{"LineBreak", "a\nb", false, false},
                                           NameCase{"ClosingBracket", "a]b", false, true},
                                           NameCase{"EqualsSign", "a=b", true, false},
                                           NameCase{"CommentStart", ";a", true, false},
                                           NameCase{"OpeningBracket", "[a", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
