#include "settings/typed_profile.h"

#include <gtest/gtest.h>

#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

constexpr std::int32_t kDefault = 664;

struct IntegerReadCase {
  const char* name;
  const char* line;  // in section [Window]; nullptr for no line at all
  std::int32_t expected;
};

class ProfileIntegerRead : public ::testing::TestWithParam<IntegerReadCase> {};

TEST_P(ProfileIntegerRead, FallsBackToTheDefault) {
  const IntegerReadCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  testing::writeBytes(path, std::string("[Window]\n") + (c.line ? c.line : "") + "\n");
  EXPECT_EQ(readProfileInteger(ProfileReader(path), "Window", "Left", kDefault), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileIntegerRead,
                         ::testing::Values(IntegerReadCase{"Hexadecimal", "Left=0x1F", 31},
                                           IntegerReadCase{"BlanksAroundEquals", "left = -5 ", -5},
                                           IntegerReadCase{"AllBitsSet", "LEFT=$FFFFFFFF", -1},
                                           IntegerReadCase{"Unusable", "Left=12px", kDefault},
                                           IntegerReadCase{"SignedHex", "Left=-0x10", kDefault},
                                           IntegerReadCase{"OutOfRange", "Left=2147483648",
                                                           kDefault},
                                           IntegerReadCase{"Empty", "Left=", kDefault},
                                           IntegerReadCase{"Missing", nullptr, kDefault}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BooleanReadCase {
  const char* name;
  const char* line;  // in section [Window]
  bool defaultValue;
  bool expected;
};

class ProfileBooleanRead : public ::testing::TestWithParam<BooleanReadCase> {};

TEST_P(ProfileBooleanRead, TakesAnyIntegerButZeroAsTrue) {
  const BooleanReadCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  testing::writeBytes(path, std::string("[Window]\n") + c.line + "\n");
  EXPECT_EQ(readProfileBoolean(ProfileReader(path), "Window", "OnKey", c.defaultValue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileBooleanRead,
    ::testing::Values(BooleanReadCase{"One", "OnKey=1", false, true},
                      BooleanReadCase{"Zero", "OnKey=0", true, false},
                      BooleanReadCase{"Two", "OnKey=2", false, true},
                      BooleanReadCase{"MinusOne", "OnKey=-1", false, true},
                      BooleanReadCase{"Hexadecimal", "onkey=$10", false, true},
                      BooleanReadCase{"YesKeepsUnchecked", "OnKey=yes", false, false},
                      BooleanReadCase{"YesKeepsChecked", "OnKey=yes", true, true},
                      BooleanReadCase{"EmptyKeepsUnchecked", "OnKey=", false, false},
                      BooleanReadCase{"EmptyKeepsChecked", "OnKey=", true, true},
                      BooleanReadCase{"MissingKeepsChecked", "", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileStringRead, DefaultOnlyWhenTheKeyIsMissing) {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  testing::writeBytes(path, "[Memory]\nmemory1=\nMemory2=12.5\n");
  const ProfileReader file(path);
  EXPECT_EQ(readProfileString(file, "Memory", "Memory1", "kept"), "");
  EXPECT_EQ(readProfileString(file, "Memory", "Memory2", "kept"), "12.5");
  EXPECT_EQ(readProfileString(file, "Memory", "Memory3", "kept"), "kept");
}

TEST(ProfileTypedWrite, WritesTheValueForms) {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  {
    ProfileWriter file(path);
    writeProfileInteger(file, "Window", "Left", -5);
    writeProfileInteger(file, "Window", "Top", 0);
    writeProfileBoolean(file, "Window", "OnTop", true);
    writeProfileBoolean(file, "Window", "OnKey", false);
    writeProfileString(file, "Memory", "memory1", "1.5E-7");
  }
  EXPECT_EQ(testing::readBytes(path),
            "[Window]\nLeft=-5\nTop=0\nOnTop=1\nOnKey=0\n[Memory]\nmemory1=1.5E-7\n");
}

}  // namespace
}  // namespace tallyvon
