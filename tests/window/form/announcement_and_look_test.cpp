// What screen readers are told, and the look the window takes, as the form
// decides them for every window: on the window in memory, which records
// each announcement with what the result field showed at that moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/memory_host.h"
#include "tests/e2e/scratch_folder.h"
#include "window/form/announcements.h"
#include "window/form/form_description.h"
#include "window/form/window_look.h"

namespace tallyvon {
namespace {

namespace fs = std::filesystem;
using Announcement = MemoryWindow::Announcement;

class AnnouncementTest : public ::testing::Test {
 protected:
  MemoryWindow& open(const std::string& ini = {}, MemoryWindowOptions options = {}) {
    const fs::path path = folder_.settingsFile();
    if (!ini.empty()) std::ofstream(path, std::ios::binary) << ini;
    window_ = std::make_unique<MemoryWindow>(path.string(), std::move(options));
    return *window_;
  }

  ScratchFolder folder_{"announce"};
  std::unique_ptr<MemoryWindow> window_;  // gone before the folder
};

// The result as the field shows it, once per evaluation and after the field
// shows it, also when it is the text that was there before.
TEST_F(AnnouncementTest, EachEvaluationOnceWithTheResultShown) {
  MemoryWindow& window = open();
  window.type(u"1+2*3");
  EXPECT_TRUE(window.announcements().empty()) << "keystrokes are the screen reader's to echo";
  window.key("Return");
  window.key("Return");
  window.click("bAns");
  const std::u16string& result = window.field("l1").text;
  ASSERT_EQ(result, u"9");  // the keys work left to right
  const Announcement once{result, result};
  EXPECT_EQ(window.announcements(), (std::vector<Announcement>{once, once, once}));
}

TEST_F(AnnouncementTest, AnErrorIsLeftToItsBox) {
  MemoryWindow& window = open();
  window.type(u"1/0");
  window.key("Return");
  ASSERT_TRUE(window.errorBoxUp());
  window.key("Return");
  EXPECT_TRUE(window.announcements().empty());
}

TEST_F(AnnouncementTest, MemoryStoreAndRecall) {
  MemoryWindow& window = open("[Window]\nOnMem=1\n");
  const MemorySlotDescription& row = memorySlots()[1];
  const std::string_view name = findControl(row.slot)->accessibleName;
  window.type(u"6*7");
  window.key("Return");
  window.click(row.store);
  window.click(row.recall);
  window.click(row.clear);
  ASSERT_EQ(window.field(row.slot).text, u"");
  EXPECT_EQ(window.announcements(),
            (std::vector<Announcement>{{u"42", u"42"},
                                       {memoryAnnouncement(MemoryAction::kStore, name), u"42"},
                                       {memoryAnnouncement(MemoryAction::kRecall, name), u"42"}}));
  EXPECT_EQ(memoryAnnouncement(MemoryAction::kStore, "メモリー1"), u"メモリー1に保存");
}

TEST_F(AnnouncementTest, NoneWhenTurnedOff) {
  MemoryWindow& window = open("[Window]\nAnnounce=0\nOnMem=1\n");
  window.type(u"2+2");
  window.key("Return");
  window.click(memorySlots()[0].store);
  window.form().announceHistoryRecall(u"2+2");
  EXPECT_TRUE(window.announcements().empty());
}

// Enter on an entry recalls its line, Shift+Enter inserts its result: each
// told once, after the input line shows it.
TEST_F(AnnouncementTest, HistoryRecall) {
  MemoryWindow& window = open("[Window]\nOnHist=1\n");
  window.type(u"1+2");
  window.key("Return");
  window.key("BackSpace");
  window.key("shift+Tab");  // from the input line backwards: the list
  ASSERT_EQ(window.focused(), controls::kHistoryList);
  const std::size_t before = window.announcements().size();
  window.key("Return");
  window.key("shift+Tab");
  window.key("shift+Return");
  const std::vector<Announcement> told(window.announcements().begin() + before,
                                       window.announcements().end());
  EXPECT_EQ(told, (std::vector<Announcement>{{historyRecallAnnouncement(u"1+2"), u"3"},
                                             {historyRecallAnnouncement(u"3"), u"3"}}));
}

// The look: given once the settings are read, then again only when a
// change of the desktop changes it.
struct LookCase {
  const char* name;
  const char* ini;
  DesktopLook atStart;
  DesktopLook changedTo;
  std::vector<WindowLook> looks;
};

class LookTest : public AnnouncementTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, FollowsTheThemeAndTheDesktop) {
  const LookCase& c = GetParam();
  MemoryWindowOptions options;
  options.desktopLook = c.atStart;
  MemoryWindow& window = open(c.ini, options);
  window.form().desktopLookChanged(c.changedTo);
  EXPECT_EQ(window.looks(), c.looks);
  EXPECT_EQ(window.form().look(), c.looks.back());
}

constexpr DesktopLook kLightDesktop{};
constexpr DesktopLook kDarkDesktop{.dark = true};
constexpr DesktopLook kHighContrastDesktop{.dark = true, .highContrast = true};
using enum WindowLook;

INSTANTIATE_TEST_SUITE_P(
    Cases, LookTest,
    ::testing::Values(
        LookCase{"SystemFollowsToDark", "", kLightDesktop, kDarkDesktop, {kLight, kDark}},
        LookCase{"SystemFollowsToLight",
                 "[Window]\nTheme=system\n",
                 kDarkDesktop,
                 kLightDesktop,
                 {kDark, kLight}},
        LookCase{"UnchangedIsNotAppliedAgain", "", kDarkDesktop, kDarkDesktop, {kDark}},
        LookCase{
            "LightStaysLight", "[Window]\nTheme=light\n", kLightDesktop, kDarkDesktop, {kLight}},
        LookCase{"DarkStaysDark", "[Window]\nTheme=dark\n", kLightDesktop, kLightDesktop, {kDark}},
        LookCase{"HighContrastWinsOverDark",
                 "[Window]\nTheme=dark\n",
                 kLightDesktop,
                 kHighContrastDesktop,
                 {kDark, kHighContrast}},
        LookCase{
            "HighContrastAtStart", "", kHighContrastDesktop, kDarkDesktop, {kHighContrast, kDark}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContrastRatio, FollowsWcag) {
  EXPECT_DOUBLE_EQ(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio({0x77, 0x77, 0x77}, {0x77, 0x77, 0x77}), 1.0);
  // #767676 on white is the lightest grey that passes; #777777 fails.
  EXPECT_GE(contrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), kMinimumTextContrast);
  EXPECT_LT(contrastRatio({0x77, 0x77, 0x77}, {255, 255, 255}), kMinimumTextContrast);
}

// Every text colour of the dark look on every background it is drawn on.
TEST(DarkPalette, TextKeepsItsContrast) {
  const DarkPalette& p = kDarkPalette;
  const struct {
    const char* pair;
    Rgb text, background;
  } pairs[] = {
      {"text on window", p.text, p.window},
      {"text on base", p.text, p.base},
      {"text on resultBase", p.text, p.resultBase},
      {"buttonText on button", p.buttonText, p.button},
      {"buttonText on buttonPressed", p.buttonText, p.buttonPressed},
      {"highlightedText on highlight", p.highlightedText, p.highlight},
      {"disabledText on window", p.disabledText, p.window},
      {"disabledText on button", p.disabledText, p.button},
  };
  for (const auto& [pair, text, background] : pairs) {
    EXPECT_GE(contrastRatio(text, background), kMinimumTextContrast) << pair;
  }
}

}  // namespace
}  // namespace tallyvon
