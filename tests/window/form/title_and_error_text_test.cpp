// The application title from the executable's name and the error box's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "window/form/error_box_layout.h"
#include "window/form/error_box_text.h"
#include "window/form/message_wrap.h"

namespace tallyvon {
namespace {

struct TitleCase {
  const char* name;
  const char* path;
  const char* title;
};

// Lower-cases ASCII letters and marks every other byte it was given, so
// that the test sees which part of the name went through it.
std::string asciiLower(std::string_view text) {
  std::string lowered;
  for (char c : text) lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lowered;
}

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, FromTheExecutablesName) {
  EXPECT_EQ(applicationTitle(GetParam().path, asciiLower), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ApplicationTitleTest,
    ::testing::Values(TitleCase{"WindowsPath", "D:\\Apps\\TOOLBOX.EXE", "Toolbox"},
                      TitleCase{"CutAtTheFirstDot", "my.tool.exe", "my"},
                      TitleCase{"PosixPath", "/usr/local/bin/tallyvon", "tallyvon"},
                      TitleCase{"FirstLetterKept", "/opt/Calc/TallyVon", "Tallyvon"},
                      TitleCase{"DotInAFolderIgnored", "/opt/my.tools/Numbers", "Numbers"},
                      TitleCase{"NonAsciiFirstKept", "/opt/ÄBC.bin", "Äbc"},
                      TitleCase{"NoFolder", "CALC", "Calc"},
                      TitleCase{"NameStartingWithADot", "/opt/.hidden", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorTextCase {
  const char* name;
  const char* message;
  const char* text;
};

class ErrorBoxTextTest : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxTextTest, AppendsAPointAfterCharactersAboveIt) {
  EXPECT_EQ(errorBoxText(GetParam().message), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    ::testing::Values(ErrorTextCase{"ZeroDivide", "0 による浮動小数点数除算",
                                    "0 による浮動小数点数除算."},
                      ErrorTextCase{"SettingsWrite", "/opt/tallyvon.ini に書き込めません",
                                    "/opt/tallyvon.ini に書き込めません."},
                      ErrorTextCase{"Letter", "abc", "abc."}, ErrorTextCase{"Digit", "9", "9."},
                      ErrorTextCase{"Slash", "a/", "a/."}, ErrorTextCase{"Point", "abc.", "abc."},
                      ErrorTextCase{"Parenthesis", "f(x)", "f(x)"},
                      ErrorTextCase{"Space", "end ", "end "}, ErrorTextCase{"Minus", "a-", "a-"},
                      ErrorTextCase{"Empty", "", ""},
                      // A byte of invalid UTF-8 is a character of its own,
                      // not part of the one before it.
                      ErrorTextCase{"StrayByteAfterParenthesis", "f(x)\x80", "f(x)\x80."},
                      ErrorTextCase{"CutShortCharacter", "a\xE3\x81", "a\xE3\x81."}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten pixels a character (a UTF-8 character counted once), lines of 40.
int tenPerCharacter(std::string_view text) {
  int characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return 10 * characters;
}

using Lines = std::vector<std::string>;

TEST(WrapMessageTest, BreaksAtSpacesAndInsideLongRunsAndKeepsEveryCharacter) {
  const std::pair<const char*, Lines> table[] = {
      {"1234567890", {"1234", "5678", "90"}},
      {"ab cd efgh", {"ab ", "cd ", "efgh"}},
      {"'123456' は", {"'123", "456' ", "は"}},
      {"あいうえおか", {"あいうえ", "おか"}},
      {"abcd", {"abcd"}},
      {"", {}},
  };
  for (const auto& [text, lines] : table) {
    EXPECT_EQ(wrapMessage(text, 40, tenPerCharacter), lines) << text;
  }
  // Wider than a line on its own: one character a line, none lost.
  EXPECT_EQ(wrapMessage("abc", 5, tenPerCharacter), (Lines{"a", "b", "c"}));
}

TEST(WrapMessageTest, AreaScrollsOnlyBeyondItsHeight) {
  const Lines lines(50, "12345");
  EXPECT_EQ(fitMessageArea(lines, 15, 600, tenPerCharacter), (MessageArea{50, 600, true}));
  EXPECT_EQ(fitMessageArea(lines, 12, 600, tenPerCharacter), (MessageArea{50, 600, false}));
  EXPECT_EQ(fitMessageArea({"ab", "abcd"}, 15, 600, tenPerCharacter), (MessageArea{40, 30, false}));
}

// A message that fits the screen gets a box that does not scroll, as tall
// as its lines and as wide as the widest, with no room kept for a bar; the
// box of a longer one scrolls, at the most the screen allows.
TEST(ErrorBoxLayoutTest, MessageThatFitsDoesNotScrollAndIsAsTallAsItsLines) {
  ErrorBoxMetrics metrics;
  metrics.textWidth = tenPerCharacter;
  metrics.lineHeight = 15;
  metrics.chromeWidth = 80;
  metrics.chromeHeight = 70;
  metrics.scrollBarWidth = 17;
  metrics.screenWidth = 1280;
  metrics.screenHeight = 1024;
  const std::string path = "C:\\Users\\someone\\Downloads\\tallyvon-1.0\\ro_W\\" +
                           std::string(60, 'x') + "\\tallyvon.ini に書き込めません.";
  for (const std::string& text : {std::string("0 による浮動小数点数除算."), path}) {
    const ErrorBox box = layOutErrorBox("tallyvon", text, metrics);
    EXPECT_EQ(std::accumulate(box.lines.begin(), box.lines.end(), std::string()), text);
    int widest = 0;
    for (const std::string& line : box.lines) widest = std::max(widest, tenPerCharacter(line));
    EXPECT_FALSE(box.area.scrolls) << text;
    EXPECT_EQ(box.area.height, metrics.lineHeight * static_cast<int>(box.lines.size())) << text;
    EXPECT_EQ(box.area.width, widest) << text;
  }
  EXPECT_GT(layOutErrorBox("tallyvon", path, metrics).lines.size(), 1u);

  const ErrorBox tall = layOutErrorBox("tallyvon", std::string(5000, '7'), metrics);
  EXPECT_TRUE(tall.area.scrolls);
  EXPECT_EQ(tall.area.height, metrics.screenHeight - metrics.chromeHeight - kErrorBoxScreenMargin);
}

}  // namespace
}  // namespace tallyvon
