// The history band on the form in memory: its view beside the other three,
// what goes on the tape, its keys and its cap. The end-to-end table runs the
// user's paths; these look inside the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "settings/history_file.h"
#include "tests/e2e/memory_host.h"
#include "tests/e2e/scratch_folder.h"
#include "window/form/field_bytes.h"
#include "window/form/history_view.h"
#include "window/form/view_modes.h"

namespace tallyvon {
namespace {

namespace fs = std::filesystem;

class HistoryTest : public ::testing::Test {
 protected:
  // A window of its own folder, started with that settings file.
  MemoryWindow& open(const std::string& ini, MemoryWindowOptions options = {}) {
    const fs::path folder = folder_ / std::to_string(windows_.size());
    fs::create_directories(folder);
    std::ofstream(folder / "tallyvon.ini", std::ios::binary) << ini;
    windows_.push_back(
        std::make_unique<MemoryWindow>((folder / "tallyvon.ini").string(), std::move(options)));
    return *windows_.back();
  }
  static void evaluate(MemoryWindow& w, std::u16string_view line) {
    w.click("e1");
    w.key("ctrl+a");
    w.key("BackSpace");
    w.type(line);
    w.key("Return");
  }

  ScratchFolder scratch_{"history"};
  const fs::path& folder_ = scratch_.path();
  std::vector<std::unique_ptr<MemoryWindow>> windows_;  // gone before the folder
};

std::string viewsIni(bool keypad, bool memory, bool history) {
  return std::string("[Window]\nwidth=330\nOnKey=") + (keypad ? "1" : "0") +
         "\nOnMem=" + (memory ? "1" : "0") + (history ? "\nOnHist=1\n" : "\n");
}

struct ViewsCase {
  const char* name;
  bool keypad;
  bool memory;
  int pixelsPerInch;
};

class HistoryViewTest : public HistoryTest, public ::testing::WithParamInterface<ViewsCase> {};

// Shown, the band lies below the views across the width, and the height and
// its limits grow by it; the widths stay. Hidden again, the window is the
// one a start without it gives, control by control.
TEST_P(HistoryViewTest, GrowsTheViewByTheBandAndHidesWithoutATrace) {
  const ViewsCase& c = GetParam();
  MemoryWindowOptions options;
  options.pixelsPerInch = c.pixelsPerInch;
  MemoryWindow& with = open(viewsIni(c.keypad, c.memory, true), options);
  const ScreenScale scale(with.textHeight());
  const ViewState row = viewState(c.keypad, c.memory, scale, true);
  const ViewState without = viewState(c.keypad, c.memory, scale);
  const int width = std::max(330, without.minWidth);  // within the limits at the density
  EXPECT_EQ(with.clientSize(), (WindowSize{width, row.clientHeight}));
  EXPECT_EQ(row.clientHeight - without.clientHeight,
            scale.toScreen(historyBandTop(c.keypad) + kHistoryBandHeight) -
                scale.toScreen(historyBandTop(c.keypad)));
  EXPECT_EQ(with.publishedLimits(),
            (SizeLimitValues{without.minWidth, 0, row.minHeight, row.maxHeight}));
  const Bounds band = with.control(controls::kHistoryList).bounds;
  EXPECT_EQ(band.left, 0);
  EXPECT_EQ(band.top, historyBandTop(c.keypad, scale));
  EXPECT_EQ(band.width, width);
  EXPECT_EQ(band.top + band.height, row.clientHeight);
  EXPECT_TRUE(with.form().canBeSeen(controls::kHistoryList));
  // Nothing else can be seen under the band.
  for (const ControlDescription& control : formControls()) {
    if (control.kind == ControlKind::kPopupMenu || control.name == controls::kHistoryList) continue;
    if (!with.form().canBeSeen(control.name)) continue;
    const Bounds at = with.form().clientBounds(control.name);
    EXPECT_LE(at.top + at.height, band.top) << control.name;
  }

  with.form().chooseMenuItem("popHist");
  MemoryWindow& plain = open(viewsIni(c.keypad, c.memory, false), options);
  EXPECT_EQ(with.clientSize(), plain.clientSize());
  EXPECT_EQ(with.publishedLimits(), plain.publishedLimits());
  for (const ControlDescription& control : formControls()) {
    if (control.kind == ControlKind::kPopupMenu) continue;
    EXPECT_EQ(with.control(control.name).shown, plain.control(control.name).shown) << control.name;
    EXPECT_EQ(with.form().canBeSeen(control.name), plain.form().canBeSeen(control.name))
        << control.name;
    EXPECT_EQ(with.control(control.name).tabStop, plain.control(control.name).tabStop)
        << control.name;
    if (control.name != controls::kHistoryList) {
      EXPECT_EQ(with.control(control.name).bounds, plain.control(control.name).bounds)
          << control.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Views, HistoryViewTest,
                         ::testing::Values(ViewsCase{"KeypadAndMemory", true, true, 96},
                                           ViewsCase{"KeypadAlone", true, false, 96},
                                           ViewsCase{"MemoryWithoutKeypad", false, true, 96},
                                           ViewsCase{"TopRowAlone", false, false, 96},
                                           ViewsCase{"KeypadAt120Dpi", true, true, 120},
                                           ViewsCase{"TopRowAt120Dpi", false, true, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TapeCase {
  const char* line;
  const char16_t* row;  // nullptr: nothing added
};

class HistoryTapeTest : public HistoryTest, public ::testing::WithParamInterface<TapeCase> {};

// A result adds the line as "=" left it and the result; an empty line, a line
// the character rules reject and an error add nothing.
TEST_P(HistoryTapeTest, AddsWhatGaveAResult) {
  MemoryWindow& w = open("[Window]\nOnHist=1\n");
  evaluate(w, bytesToFieldText(GetParam().line));
  if (w.errorBoxUp()) w.key("Return");
  const auto& rows = w.list(controls::kHistoryList).rows;
  if (GetParam().row == nullptr) {
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(w.form().history().empty());
  } else {
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], GetParam().row);
    EXPECT_EQ(w.list(controls::kHistoryList).selection, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, HistoryTapeTest,
                         ::testing::Values(TapeCase{"1+2*3", u"1+2*3 = 9"},
                                           TapeCase{"2/3", u"2/3 = 0.666666666666667"},
                                           TapeCase{"007", u"007 = 007"}, TapeCase{"1+*", u"1 = 1"},
                                           TapeCase{"", nullptr}, TapeCase{"2*-3", nullptr},
                                           TapeCase{"1/0", nullptr}, TapeCase{"1.2.3+1", nullptr}));

// The tape holds the last kHistoryLimit entries; the list drops its oldest
// rows with them and shows the newest selected.
TEST_F(HistoryTest, KeepsTheNewestUpToItsLimit) {
  MemoryWindow& w = open("[Window]\nOnHist=1\n");
  for (std::size_t i = 0; i <= kHistoryLimit; ++i) {
    evaluate(w, bytesToFieldText(std::to_string(i) + "+0"));
  }
  const auto& history = w.form().history();
  ASSERT_EQ(history.size(), kHistoryLimit);
  EXPECT_EQ(history.front().line, "1+0");
  EXPECT_EQ(history.back().line, std::to_string(kHistoryLimit) + "+0");
  const auto& list = w.list(controls::kHistoryList);
  ASSERT_EQ(list.rows.size(), kHistoryLimit);
  for (std::size_t i = 0; i < kHistoryLimit; ++i) {
    ASSERT_EQ(list.rows[i], historyRowText(history[i])) << i;
  }
  EXPECT_EQ(list.selection, static_cast<int>(kHistoryLimit) - 1);
}

// A double-click on a row recalls its line, as Enter does.
TEST_F(HistoryTest, DoubleClickRecallsTheLineIntoTheInputLine) {
  MemoryWindow& w = open("[Window]\nOnHist=1\n");
  evaluate(w, u"12*2");
  evaluate(w, u"5-1");
  w.doubleClick(controls::kHistoryList, 0);
  EXPECT_EQ(w.field("e1").text, u"12*2");
  EXPECT_EQ(w.focused(), "e1");
  EXPECT_EQ(w.field("e1").selection, (TextRange{4, 4}));
}

// The keys on an empty list do nothing and use the key up; the menu's
// shortcuts act there as on the other controls that carry the menu.
TEST_F(HistoryTest, KeysOnAnEmptyListAndTheMenusShortcuts) {
  MemoryWindow& w = open("[Window]\nOnHist=1\nOnKey=1\n");
  w.key("Tab");  // l1
  w.key("shift+Tab");
  w.key("shift+Tab");  // from e1 backwards: the list
  ASSERT_EQ(w.focused(), controls::kHistoryList);
  w.setClipboard(u"before");
  for (const char* key : {"Up", "Down", "Home", "End", "Page_Up", "Page_Down", "Return",
                          "shift+Return", "ctrl+c", "Delete"}) {
    w.key(key);
  }
  EXPECT_EQ(w.clipboard(), u"before");
  EXPECT_EQ(w.list(controls::kHistoryList).selection, -1);
  EXPECT_EQ(w.focused(), controls::kHistoryList);
  w.key("ctrl+w");
  EXPECT_FALSE(w.menuChecked("popKey"));
  w.key("ctrl+h");
  EXPECT_FALSE(w.menuChecked("popHist"));
  EXPECT_EQ(w.focused(), "e1") << "the hidden list gives the focus back";
  w.key("ctrl+h");
  EXPECT_FALSE(w.menuChecked("popHist")) << "in the input line Ctrl+H is no shortcut";
}

struct MoveCase {
  int virtualKey;
  int selected;
  int count;
  int to;
};

class HistoryMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(HistoryMoveTest, MovesTheSelectionWithinTheRows) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(movedSelection(c.virtualKey, c.selected, c.count), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HistoryMoveTest,
    ::testing::Values(MoveCase{vk::kDown, 3, 10, 4}, MoveCase{vk::kDown, 9, 10, 9},
                      MoveCase{vk::kUp, 0, 10, 0}, MoveCase{vk::kUp, -1, 10, 9},
                      MoveCase{vk::kHome, -1, 10, 0}, MoveCase{vk::kEnd, 2, 10, 9},
                      MoveCase{vk::kPrior, 9, 10, 9 - kHistoryPageRows},
                      MoveCase{vk::kPrior, 1, 10, 0}, MoveCase{vk::kNext, 8, 10, 9},
                      MoveCase{vk::kNext, 0, 10, kHistoryPageRows},
                      MoveCase{vk::kDown, -1, 0, -1}));

// With KeepHistory=0 the file is neither read nor written; the view still
// works for the run.
TEST_F(HistoryTest, NotKeptLeavesTheFileAlone) {
  fs::create_directories(folder_ / "0");
  const fs::path file = historyPathBeside((folder_ / "0" / "tallyvon.ini").string());
  const std::string before =
      R"({"input":"1+1","outcome":"evaluated","line":"1+1","result":"2","error":null})"
      "\n";
  std::ofstream(file, std::ios::binary) << before;
  MemoryWindow& w = open("[Window]\nOnHist=1\nKeepHistory=0\n");
  EXPECT_TRUE(w.list(controls::kHistoryList).rows.empty());
  evaluate(w, u"4*4");
  EXPECT_EQ(w.list(controls::kHistoryList).rows.size(), 1u);
  w.requestClose();
  ASSERT_TRUE(w.closed());
  std::ostringstream after;
  after << std::ifstream(file, std::ios::binary).rdbuf();
  EXPECT_EQ(after.str(), before);
  std::ostringstream settings;
  settings << std::ifstream(folder_ / "0" / "tallyvon.ini", std::ios::binary).rdbuf();
  EXPECT_NE(settings.str().find("KeepHistory=0\n"), std::string::npos);
}

// A start with the band hidden reads the file only when the history is
// first needed; what the run does to it then counts as with the band shown.
class HiddenAtStartTest : public HistoryTest {
 protected:
  // Window 0 over a history file of two entries, its band hidden.
  MemoryWindow& openOverTwoEntries() {
    fs::create_directories(folder_ / "0");
    file_ = historyPathBeside((folder_ / "0" / "tallyvon.ini").string());
    std::ofstream(file_, std::ios::binary) << historyFileText({{"1+1", "2", 1}, {"2+2", "4", 2}});
    return open("[Window]\n");
  }
  std::vector<HistoryEntry> saved() const { return loadHistory(file_.string()).entries; }

  fs::path file_;
};

TEST_F(HiddenAtStartTest, AnEntryAddedBeforeTheBandIsShownJoinsTheFilesEntries) {
  MemoryWindow& w = openOverTwoEntries();
  evaluate(w, u"3+3");
  w.form().chooseMenuItem("popHist");
  const auto& list = w.list(controls::kHistoryList);
  ASSERT_EQ(list.rows, (std::vector<std::u16string>{u"1+1 = 2", u"2+2 = 4", u"3+3 = 6"}));
  EXPECT_EQ(list.selection, 2);
  w.requestClose();
  ASSERT_TRUE(w.closed());
  ASSERT_EQ(saved().size(), 3u);
  EXPECT_EQ(saved().back().line, "3+3");
}

TEST_F(HiddenAtStartTest, AClearBeforeTheBandIsShownDeletesTheFilesEntries) {
  MemoryWindow& w = openOverTwoEntries();
  w.form().chooseMenuItem("popHistClear");
  w.requestClose();
  ASSERT_TRUE(w.closed());
  EXPECT_TRUE(saved().empty());
  w.form().chooseMenuItem("popHist");
  EXPECT_TRUE(w.list(controls::kHistoryList).rows.empty());
}

}  // namespace
}  // namespace tallyvon
