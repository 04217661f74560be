// Keypad, editing and memory commands on the calculator's five texts.

#include "engine/commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/decimal_separator.h"
#include "engine/errors.h"

namespace tallyvon {
namespace {

TEST(Keys, AppendTheirTextsUnchecked) {
  CalculatorTexts t;
  t.result = "old";
  for (Key k :
       {Key::k1, Key::kDot, Key::k5, Key::kPlus, Key::kPlus, Key::k00, Key::kMinus, Key::kTimes,
        Key::kDivide, Key::k0, Key::k9, Key::k2, Key::k3, Key::k4, Key::k6, Key::k7, Key::k8}) {
    pressKey(t, k);
  }
  // The point key appends ".", whatever its caption; "00" two zeros at once.
  EXPECT_EQ(t.input, "1.5++00-*/09234678");
  EXPECT_EQ(t.result, "old");  // the previous result stays visible
}

TEST(Keys, PointKeyAppendsTheSeparatorInUse) {
  const std::pair<char, const char*> table[] = {{'.', "1.5"}, {',', "1,5"}};
  for (const auto& [separator, line] : table) {
    setDecimalSeparator(separator);
    CalculatorTexts t;
    for (Key k : {Key::k1, Key::kDot, Key::k5}) pressKey(t, k);
    EXPECT_EQ(t.input, line) << "separator " << separator;
  }
  setDecimalSeparator('.');
}

// A valid UTF-8 character goes whole; any other ending loses one byte, the
// same bytes that show as one character each in the window.
struct BackCase {
  const char* name;
  const char* before;
  const char* after;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

const BackCase kBackCases[] = {
    {"Digit", "100", "10"},
    {"Empty", "", ""},
    {"LastCharacter", "1", ""},
    {"ThreeByteCharacter", "1\xE3\x81\x82", "1"},
    {"TwoByteCharacter", "1\xC3\xA9", "1"},
    {"FourByteCharacter", "1\xF0\x9F\x98\x80", "1"},
    {"LargestCodePoint", "1\xF4\x8F\xBF\xBF", "1"},
    {"StrayContinuationByte", "1\x80", "1"},
    {"ContinuationAfterCharacter", "\xE3\x81\x82\x82", "\xE3\x81\x82"},
    {"RunOfContinuationBytes", "\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
    {"Latin1Letter", "caf\xE9", "caf"},
    {"ShiftJisCharacter", "\x82\xA0", "\x82"},
    {"OverlongTwoBytes", "1\xC0\x80", "1\xC0"},
    {"OverlongTwoBytesC1", "1\xC1\xBF", "1\xC1"},
    {"OverlongThreeBytes", "1\xE0\x80\xAF", "1\xE0\x80"},
    {"OverlongFourBytes", "1\xF0\x80\x80\xAF", "1\xF0\x80\x80"},
    {"HighSurrogate", "1\xED\xA0\x80", "1\xED\xA0"},
    {"LowSurrogate", "1\xED\xBF\xBF", "1\xED\xBF"},
    {"PastLargestCodePoint", "1\xF4\x90\x80\x80", "1\xF4\x90\x80"},
    {"LeadPastF4", "1\xF5\x80\x80\x80", "1\xF5\x80\x80"},
    {"LeadFF", "1\xFF", "1"},
    {"CutShortTwoOfThree", "1\xE3\x81", "1\xE3"},
    {"CutShortOneOfTwo", "1\xC3", "1"},
    {"CutShortThreeOfFour", "1\xF0\x9F\x98", "1\xF0\x9F"},
    {"CharacterAfterCutShort", "\xE3\x81\xE3\x81\x82", "\xE3\x81"},
};

class BackTable : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackTable, RemovesTheLastCharacterOnly) {
  CalculatorTexts t;
  t.input = GetParam().before;
  t.result = "r";
  pressBack(t);
  EXPECT_EQ(t.input, GetParam().after);
  EXPECT_EQ(t.result, "r");
}

INSTANTIATE_TEST_SUITE_P(Endings, BackTable, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crear, EmptiesInputAndResultOnly) {
  CalculatorTexts t{"1+2", "3", {"a", "b", "c"}, {}};
  pressCrear(t);
  EXPECT_EQ(t.input, "");
  EXPECT_EQ(t.result, "");
  EXPECT_EQ(t.memory, (std::array<std::string, kMemorySlots>{"a", "b", "c"}));
}

TEST(Memory, StoreRecallClear) {
  CalculatorTexts t;
  storeMemory(t, 0);  // an empty result makes the slot empty
  EXPECT_EQ(t.memory[0], "");
  t.result = "12.5";
  storeMemory(t, 1);
  t.input = "3*";
  recallMemory(t, 1);
  EXPECT_EQ(t.input, "3*12.5");
  recallMemory(t, 0);  // empty slot: unchanged
  EXPECT_EQ(t.input, "3*12.5");
  t.memory[2] = "abc";  // typed by the user: appended unchecked
  recallMemory(t, 2);
  EXPECT_EQ(t.input, "3*12.5abc");
  clearMemory(t, 1);
  EXPECT_EQ(t.memory[1], "");
}

TEST(Equals, TypicalRoad) {
  CalculatorTexts t;
  pressKey(t, Key::k1);
  pressKey(t, Key::kPlus);
  pressKey(t, Key::k2);
  pressEquals(t, 54);
  EXPECT_EQ(t.result, "3");
  EXPECT_EQ(t.resultMaxLength, 8);
  storeMemory(t, 0);
  EXPECT_EQ(t.memory[0], "3");
}

TEST(Equals, ShownAndClearedLeaveMaxLengthAlone) {
  CalculatorTexts t;
  t.input = "007";
  pressEquals(t, 54);
  EXPECT_EQ(t.result, "007");
  EXPECT_FALSE(t.resultMaxLength);
  t.input = "";
  pressEquals(t, 54);
  EXPECT_EQ(t.result, "");
  EXPECT_FALSE(t.resultMaxLength);
}

TEST(Equals, ErrorLeavesShortenedLineAndResult) {
  CalculatorTexts t;
  t.input = "1/0+";
  t.result = "9";
  EXPECT_THROW(pressEquals(t, 54), EZeroDivide);
  EXPECT_EQ(t.input, "1/0");
  EXPECT_EQ(t.result, "9");
  EXPECT_FALSE(t.resultMaxLength);
}

TEST(Equals, RejectedChangesNothing) {
  CalculatorTexts t;
  t.input = "2*-3";
  t.result = "9";
  pressEquals(t, 54);
  EXPECT_EQ(t.input, "2*-3");
  EXPECT_EQ(t.result, "9");
}

// The window writes back only what a command wrote, so that a field the
// command did not touch keeps its caret; a write of an unchanged text
// still counts (a slot stored again shows from its first character).
struct WrittenCase {
  const char* name;
  std::function<void(CalculatorTexts&)> command;
  unsigned written;
};

TEST(Commands, MarkTheTextsTheyWrite) {
  const WrittenCase cases[] = {
      {"Key", [](CalculatorTexts& t) { pressKey(t, Key::k7); }, kInputWritten},
      {"Back", [](CalculatorTexts& t) { pressBack(t); }, kInputWritten},
      {"Crear", [](CalculatorTexts& t) { pressCrear(t); }, kInputWritten | kResultWritten},
      {"EqualsEvaluated", [](CalculatorTexts& t) { pressEquals(t, 54); }, kResultWritten},
      {"EqualsShortened",
       [](CalculatorTexts& t) {
         t.input = "5+";
         pressEquals(t, 54);
       },
       kInputWritten | kResultWritten},
      {"EqualsRejected",
       [](CalculatorTexts& t) {
         t.input = "2*-3";
         pressEquals(t, 54);
       },
       0},
      {"EqualsCleared",
       [](CalculatorTexts& t) {
         t.input = "";
         pressEquals(t, 54);
       },
       kResultWritten},
      {"StoreSameText", [](CalculatorTexts& t) { storeMemory(t, 1); }, memoryWritten(1)},
      {"Recall", [](CalculatorTexts& t) { recallMemory(t, 0); }, kInputWritten},
      {"Clear", [](CalculatorTexts& t) { clearMemory(t, 2); }, memoryWritten(2)},
  };
  for (const WrittenCase& c : cases) {
    CalculatorTexts t{"1+2", "3", {"a", "3", "c"}, {}};
    c.command(t);
    EXPECT_EQ(t.written, c.written) << c.name;
  }
  // An error leaves the shortened line written and nothing else.
  CalculatorTexts t{"1/0+", "9", {}, {}};
  EXPECT_THROW(pressEquals(t, 54), EZeroDivide);
  EXPECT_EQ(t.written, kInputWritten);
}

}  // namespace
}  // namespace tallyvon
