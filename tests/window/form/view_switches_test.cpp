// The view switches' steps and their order, and the settings load and save,
// on a window of a test's own.

#include "window/form/view_switches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "window/form/form_settings.h"
#include "window/form/view_modes.h"

namespace tallyvon {
namespace {

// Records each step of a switch; the size follows the limits as a window's does.
class RecordingWindow : public SettingsHost, public SizeLimitsHost {
 public:
  // All four options are present from the start because isChecked and currentSettings read them
  // with at(), which throws for a missing key.
  std::map<ViewOption, bool> checks{{ViewOption::kStayOnTop, false},
                                    {ViewOption::kKeypad, false},
                                    {ViewOption::kMemory, false},
                                    {ViewOption::kHistory, false}};
  WindowSize size{300, 30};
  std::vector<std::string> steps;

  // The position of the first step that starts with `prefix`, or -1.
  int at(const std::string& prefix) const {
    // Matching by prefix lets a test ask for a whole family of steps, such as "tab stop", without
    // naming a control or a state.
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].starts_with(prefix)) return static_cast<int>(i);
    }
    return -1;
  }

  bool isChecked(ViewOption option) const override { return checks.at(option); }
  void setChecked(ViewOption option, bool on) override {
    checks[option] = on;
    // The step shows the option's enum number: 0 is stay-on-top, 1 the keypad and 2 the memory
    // view in the expected lists below.
    steps.push_back("check " + std::to_string(static_cast<int>(option)) + (on ? " on" : " off"));
  }
  // Records the call but leaves the check mark alone, so a switch has to update both itself.
  void setStayOnTop(bool on) override { steps.push_back(on ? "top on" : "top off"); }
  void setShown(std::string_view control, bool shown) override {
    steps.push_back((shown ? "show " : "hide ") + std::string(control));
  }
  void setTabStop(std::string_view control, bool on) override {
    steps.push_back("tab stop " + std::string(control) + (on ? " on" : " off"));
  }
  int clientWidth() const override { return size.width; }
  int barWidth() const override { return 5; }
  void applyLayout(const std::vector<LayoutAssignment>&) override { steps.push_back("layout"); }
  void keepFocusInSight() override { steps.push_back("focus"); }
  // Reads the size at the time of the call, so the new size must be stored before this runs, as
  // resizeWindow does.
  void reportResize() override {
    steps.push_back("resize " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }

  // Copies the live state that a save needs. The height is left out: after a load it follows from
  // the keypad option, 90 with the keypad and 30 without.
  WindowSettings currentSettings() const override {
    WindowSettings values;
    values.left = left;
    values.top = top;
    values.width = size.width;
    values.onTop = checks.at(ViewOption::kStayOnTop);
    values.onKey = checks.at(ViewOption::kKeypad);
    values.onMem = checks.at(ViewOption::kMemory);
    values.onHist = checks.at(ViewOption::kHistory);
    values.keepHistory = keepHistory;
    values.memory = memory;
    return values;
  }
  int clientHeight() const override { return size.height; }
  void keepOnAScreen() override {}
  void setKeepHistory(bool keep) override { keepHistory = keep; }
  bool keepHistory = true;
  void setThemeAndAnnouncements(WindowTheme, bool) override {}
  void moveTo(int newLeft, int newTop) override {
    left = newLeft;
    top = newTop;
  }
  // The slot is used as an array index without a check, so it must lie between 0 and kMemorySlots
  // - 1.
  void setMemoryText(int slot, const std::string& bytes) override {
    memory[static_cast<std::size_t>(slot)] = bytes;
  }
  // These starting values differ from the 40 and 50 saved in the settings test, so a load that
  // moved nothing would fail there.
  int left = 664;
  int top = 18;
  std::array<std::string, kMemorySlots> memory;

  WindowSize windowSize() const override { return size; }
  // The limit values are ignored because SizeLimits holds them and passes the size to take. This
  // window does no clamping of its own.
  void applyLimits(const SizeLimitValues&, WindowSize newSize) override { resizeWindow(newSize); }
  void resizeWindow(WindowSize newSize) override {
    // An unchanged size adds no step, so counting "resize" entries counts real size changes.
    if (newSize == size) return;
    size = newSize;
    reportResize();
  }
};

TEST(ViewSwitchesTest, KeypadOnGrowsTheWindowThenGivesTheKeysTabStops) {
  RecordingWindow window;
  SizeLimits limits(window);
  window.checks[ViewOption::kMemory] = true;
  // A width of 250 is below the 300 that keypad and memory need together, so the switch must
  // change the width as well as the height: 30 to 90, and 250 to 300.
  window.size = {250, 30};
  switchKeypadView(window, limits);
  EXPECT_TRUE(window.checks[ViewOption::kKeypad]);
  EXPECT_EQ(window.size, (WindowSize{300, kKeypadClientHeight}));
  EXPECT_EQ(limits.values(), (SizeLimitValues{300, 0, kKeypadClientHeight, kKeypadClientHeight}));
  EXPECT_LT(window.at("tab stop bAns on"), window.at("tab stop bCrear on"));
  // The focus is settled last, once the sizes and tab stops are final.
  EXPECT_EQ(window.steps.back(), "focus");
  // The height and the width each come in one step, never back and forth.
  const auto resizes = std::count_if(window.steps.begin(), window.steps.end(),
                                     [](const std::string& s) { return s.starts_with("resize"); });
  EXPECT_EQ(resizes, 2);
}

TEST(ViewSwitchesTest, KeypadOffShrinksToTheTopRow) {
  RecordingWindow window;
  SizeLimits limits(window);
  window.checks[ViewOption::kKeypad] = true;
  window.size = {320, kKeypadClientHeight};
  limits.setMaxHeight(kKeypadClientHeight);
  limits.setMinHeight(kKeypadClientHeight);
  limits.setMinWidth(200);
  // Drops whatever the setup recorded, so the exact list below holds the switch's steps alone.
  window.steps.clear();
  switchKeypadView(window, limits);
  // The width stays at 320: the minimum falls from 200 to 132, and lowering a minimum does not
  // shrink the window.
  EXPECT_EQ(window.size, (WindowSize{320, 30}));
  // The values read minimum width 132, maximum width 0, which means no limit, then the two height
  // limits, both 30 so that the height is fixed.
  EXPECT_EQ(limits.values(), (SizeLimitValues{132, 0, 30, 30}));
  // Comparing the whole list also proves that the height changes in a single step and that no
  // layout is run.
  EXPECT_EQ(window.steps,
            (std::vector<std::string>{"check 1 off", "tab stop bAns off", "tab stop bCrear off",
                                      "resize 320x30", "focus"}));
}

TEST(ViewSwitchesTest, MemoryOffHidesThePanelsAndLaysThemOutBeforeTheFocusMoves) {
  RecordingWindow window;
  SizeLimits limits(window);
  window.checks[ViewOption::kKeypad] = true;
  window.checks[ViewOption::kMemory] = true;
  switchMemoryView(window, limits);
  // No resize appears, since the width of 300 already satisfies the new minimum of 200 for a
  // keypad without memory.
  EXPECT_EQ(window.steps,
            (std::vector<std::string>{"hide p2", "hide Pbar", "check 2 off", "layout", "focus"}));
  EXPECT_EQ(limits.values().minWidth, 200);
  // With the keypad hidden the minimum width is left alone.
  RecordingWindow topRow;
  SizeLimits topRowLimits(topRow);
  topRowLimits.setMinWidth(132);
  // The memory option starts unchecked in this second window, so the same call now turns the view
  // on and begins by showing p2.
  switchMemoryView(topRow, topRowLimits);
  EXPECT_EQ(topRowLimits.values().minWidth, 132);
  EXPECT_EQ(topRow.steps.front(), "show p2");
}

TEST(ViewSwitchesTest, StartKeepsTheDesignsTabStopsAndLaysTheWindowOut) {
  RecordingWindow window;
  SizeLimits limits(window);
  window.checks[ViewOption::kStayOnTop] = true;
  window.size = {300, kKeypadClientHeight};
  // At start the check marks are applied as they stand, not flipped. The keypad is unchecked here,
  // so the height of 90 has to come down to 30.
  applyViewModesAtStart(window, limits);
  EXPECT_EQ(window.steps.front(), "top on");
  // No tab stop step at all is expected, unlike in switchKeypadView, which sets them both ways.
  EXPECT_EQ(window.at("tab stop"), -1);
  EXPECT_LT(window.at("hide p2"), window.at("resize 300x30"));
  EXPECT_EQ(window.steps.back(), "resize 300x30");
  EXPECT_EQ(limits.values(), (SizeLimitValues{132, 0, 30, 30}));
}

TEST(ViewSwitchesTest, StayOnTopFlipsWithItsCheckMark) {
  RecordingWindow window;
  // The new state is the opposite of the current check mark, so two calls return to the start.
  // Each call sets the window state before the mark.
  switchStayOnTop(window);
  switchStayOnTop(window);
  EXPECT_EQ(window.steps,
            (std::vector<std::string>{"top on", "check 0 on", "top off", "check 0 off"}));
}

// What one window saves, the next one loads: place, width, views and
// memory, and the window is laid out for them.
TEST(FormSettingsTest, WhatIsSavedIsLoadedAndApplied) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "tallyvon_form_settings_test.ini").string();
  // A file left by an interrupted run could otherwise supply old values to this one.
  std::filesystem::remove(path);
  RecordingWindow closing;
  closing.left = 40;
  closing.top = 50;
  closing.size = {420, kKeypadClientHeight};
  closing.checks[ViewOption::kKeypad] = true;
  closing.checks[ViewOption::kMemory] = true;
  // The empty second slot checks that a blank value keeps its place and does not shift "-0.5".
  // Slots not listed are empty strings.
  closing.memory = {"3", "", "-0.5"};
  saveWindowSettings(closing, path, LoadedSettings{});

  RecordingWindow opening;
  SizeLimits limits(opening);
  // The opening window begins at 300x30 with all options off, so each value expected below that
  // differs from this must come from the file.
  loadWindowSettings(opening, limits, path);
  std::filesystem::remove(path);
  EXPECT_EQ(opening.left, 40);
  EXPECT_EQ(opening.top, 50);
  EXPECT_EQ(opening.size, (WindowSize{420, kKeypadClientHeight}));
  EXPECT_EQ(opening.memory, closing.memory);
  EXPECT_EQ(opening.checks, closing.checks);
  // Both keypad and memory were loaded as on, which gives the minimum width of 300.
  EXPECT_EQ(limits.values(), (SizeLimitValues{300, 0, kKeypadClientHeight, kKeypadClientHeight}));
  EXPECT_EQ(opening.steps.back(), "resize 420x" + std::to_string(kKeypadClientHeight));
}

TEST(FormSettingsTest, OnlyTheEndOfTheSessionClosesWithoutSaving) {
  EXPECT_EQ(closeAction(false), CloseAction::kSaveThenClose);
  EXPECT_EQ(closeAction(true), CloseAction::kCloseWithoutSaving);
}

}  // namespace
}  // namespace tallyvon
