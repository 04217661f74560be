// The end-to-end table run on the form itself, with no toolkit: each case
// on a MemoryWindow of its own in a new folder. A fault of the layer shows
// here in milliseconds; the real windows run the same table for their
// plumbing (run_cases.py).

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "settings/history_file.h"
#include "tests/common/first_run_settings.h"
#include "tests/e2e/case_table.h"
#include "tests/e2e/memory_host.h"
#include "tests/e2e/scratch_folder.h"
#include "window/form/control_names.h"
#include "window/form/field_bytes.h"
#include "window/form/view_modes.h"

namespace tallyvon {
namespace {

namespace fs = std::filesystem;

// The table is read at the first call and then kept, so the references handed out stay valid and
// an index means the same case to the test, to its name and to the parameter range.
const std::vector<TableCase>& tableCases() {
  static const std::vector<TableCase> cases = readCaseTable(TALLYVON_E2E_CASES);
  return cases;
}

// Binary mode keeps "\r\n" as it stands in the file, so a comparison sees the exact bytes. A file
// that cannot be opened reads as "".
std::string fileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// "C" or "C@X,Y": the control, and X when given.
std::pair<std::string, std::optional<int>> place(const std::string& argument) {
  const auto at = argument.find('@');
  if (at == std::string::npos) return {argument, std::nullopt};
  // std::stoi stops at the comma, so "C@12,5" gives "C" and 12 and the Y is dropped. With no
  // number after the "@" it throws.
  return {argument.substr(0, at), std::stoi(argument.substr(at + 1))};
}

// The value of `key` in `section` of an INI text, names in any case.
std::optional<std::string> settingIn(const std::string& text, const std::string& section,
                                     const std::string& key) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::istringstream lines(text);
  std::string line, current;
  std::optional<std::string> found;
  while (std::getline(lines, line)) {
    // std::getline takes off only the "\n". Without this a "\r" would hide the closing "]" of a
    // section line and stay at the end of every value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = lower(line.substr(1, line.size() - 2));
    } else if (current == lower(section) && line.find('=') != std::string::npos) {
      // The search goes on after a match, so of two equal keys the later one counts. Blanks are
      // not trimmed: "Left = 5" has the key "Left " and does not match "Left".
      if (lower(line.substr(0, line.find('='))) == lower(key))
        found = line.substr(line.find('=') + 1);
    }
  }
  return found;
}

// Carries one case from step to step. It holds at most one window, made by the first step that
// needs one and kept until a "start" step replaces it, while the files in the folder outlive each
// window. A failure is returned as text, so that the test can add the table's line to it.
class CaseRunner {
 public:
  // Lies on the clipboard until something is copied, so a copy that never happened shows up as
  // this text and not as an older, matching one.
  static constexpr const char16_t* kSentinel = u"<nothing was copied>";

  explicit CaseRunner(const fs::path& folder) : folder_(folder) {}

  // Runs `step`; returns what went wrong, or "".
  std::string run(const CaseStep& step) {
    const std::string& a = step.argument;
    // This step and "history-file" return before the window is made below, so a case can lay down
    // its files first and have the form start with them.
    if (step.verb == "settings") {
      std::ofstream file(settingsPath(), std::ios::binary);
      for (const std::string& line : step.text) file << line << "\n";
      return {};
    }
    if (step.verb == "history-file") {
      std::ofstream file(historyPathBeside(settingsPath().string()), std::ios::binary);
      for (const std::string& line : step.text) file << line << "\n";
      return {};
    }
    if (step.verb == "start") {
      // Only for a second run within a case: with no window yet, or with one still open, the step
      // fails. The first run needs no "start", as any other step that uses the window makes it.
      if (!window_ || !window_->closed()) return "start: the program has not ended";
      // The old window goes before the new one is made below on the same settings path, so the new
      // run begins with what the last one left in the folder.
      window_.reset();
    }
    if (!window_) {
      window_ = std::make_unique<MemoryWindow>(settingsPath().string());
      window_->setClipboard(kSentinel);
    }
    MemoryWindow& w = *window_;
    if (step.verb == "start") return {};
    if (step.verb == "type") {
      w.type(bytesToFieldText(a));
    } else if (step.verb == "key") {
      std::istringstream names(a);
      // Several keys may stand in one step, parted by blanks: "Home shift+a" presses two keys in
      // that order.
      for (std::string name; names >> name;) w.key(name);
    } else if (step.verb == "click") {
      const auto [name, x] = place(a);
      w.click(name, x);
    } else if (step.verb == "rightclick" || step.verb == "popup") {
      w.rightClick(place(a).first);
      if (step.verb == "popup" && !w.openMenu()) return "no popup menu opened";
    } else if (step.verb == "resize") {
      // Only the width comes from the table; the height stays as it is. The width is read back
      // afterwards because the form hears of the new size during the call and can set another.
      w.resizeTo({std::stoi(a), w.clientSize().height});
      if (w.clientSize().width != std::stoi(a)) {
        return "client width " + std::to_string(w.clientSize().width);
      }
    } else if (step.verb == "drag") {
      // Unlike "resize", this sets both measures and checks neither; a "width" or "height" step
      // has to follow where the outcome matters.
      std::istringstream size(a);
      int width = 0, height = 0;
      size >> width >> height;
      w.resizeTo({width, height});
    } else if (step.verb == "maximize") {
      if (a != "" && a != "across" && a != "down") return "maximize takes nothing, across or down";
      // Each flag is true unless the other direction alone is asked for: no argument gives {true,
      // true}, "across" {true, false} and "down" {false, true}.
      w.maximize({a != "down", a != "across"});
    } else if (step.verb == "views") {
      // "keypad history" asks for both views, "keypad" or "history" for one, and any other text
      // for neither. The height to compare with comes from viewState, so the table holds no pixel
      // numbers for it.
      const bool keypad = a.starts_with("keypad");
      const int want = viewState(keypad, false, ScreenScale(), a.ends_with("history")).clientHeight;
      if (w.clientSize().height != want) {
        return "client height " + std::to_string(w.clientSize().height);
      }
    } else if (step.verb == "result") {
      // As the real runner reads it: a click in l1, then Ctrl+C.
      w.setClipboard(u"(sentinel)");
      // A click leaves a caret and no selection, so the window itself has nothing to copy: the
      // text can come only from the form's answer to the copy key. The step also replaces whatever
      // the clipboard held before.
      w.click(controls::kResultField);
      w.key("ctrl+c");
      if (w.clipboard() != bytesToFieldText(a)) {
        return "result field: saw \"" + fieldTextToBytes(w.clipboard()) + "\"";
      }
    } else if (step.verb == "clipboard") {
      // The lines, with the line breaks of the system left out of account
      // ("\r\n" or "\n", one at the end or none).
      std::string expected;
      for (const std::string& line : step.text) expected += (expected.empty() ? "" : "\n") + line;
      std::string seen = fieldTextToBytes(w.clipboard());
      // Only a "\r" directly before a "\n" is dropped, so "a\r\nb\r\n" becomes "a\nb" once the
      // last "\n" is gone too.
      for (std::size_t at; (at = seen.find("\r\n")) != std::string::npos;) seen.erase(at, 1);
      if (seen.ends_with('\n')) seen.pop_back();
      // Reset before the comparison, so that one copy cannot satisfy two "clipboard" steps in a
      // row.
      w.setClipboard(kSentinel);
      if (seen != expected) return "clipboard: saw \"" + seen + "\"";
    } else if (step.verb == "error-box") {
      if (!w.errorBoxUp()) return "no error box";
    } else if (step.verb == "no-error-box") {
      if (w.errorBoxUp()) return "the error box is still up";
    } else if (step.verb == "width" || step.verb == "height") {
      const int seen = step.verb == "width" ? w.clientSize().width : w.clientSize().height;
      if (seen != std::stoi(a)) return "client " + step.verb + " " + std::to_string(seen);
    } else if (step.verb == "on-screen" || step.verb == "saved-on-screen") {
      WindowPlace place = w.place();
      if (step.verb == "saved-on-screen") {
        // Only the corner comes from the file; the frame's width and height are still those of the
        // window.
        const std::optional<std::string> left =
            settingIn(fileText(settingsPath()), "Window", "Left");
        const std::optional<std::string> top = settingIn(fileText(settingsPath()), "Window", "Top");
        if (!left || !top) return "no saved place";
        place.frameLeft = std::stoi(*left);
        place.frameTop = std::stoi(*top);
      }
      const ScreenRect& area = MemoryWindow::kScreen;
      // Touching an edge is still on the screen: a frame whose right side equals area.right
      // passes, one pixel more fails.
      if (place.frameLeft < area.left || place.frameTop < area.top ||
          place.frameLeft + place.frameWidth > area.right ||
          place.frameTop + place.frameHeight > area.bottom) {
        return "frame at " + std::to_string(place.frameLeft) + "," +
               std::to_string(place.frameTop) + " is off the screen";
      }
    } else if (step.verb == "on-top") {
      if (w.stayOnTop() != (a == "yes")) return "stay-on-top is the other way";
    } else if (step.verb == "exit") {
      if (!w.closed()) return "the program is still running";
    } else if (step.verb == "file") {
      std::string expected;
      // An exact comparison: each line must end in a bare "\n", the last one too.
      for (const std::string& line : step.text) expected += line + "\n";
      const std::string seen = fileText(settingsPath());
      if (seen != expected) return "settings file:\n" + seen;
    } else if (step.verb == "first-run-file") {
      const std::string seen = fileText(settingsPath());
      if (seen != testing::firstRunSettingsFile()) return "settings file:\n" + seen;
    } else if (step.verb == "setting") {
      std::istringstream words(a);
      std::string section, key;
      words >> section >> key;
      std::string value;
      // The value is the rest of the line, inner blanks included, after the blanks that follow the
      // key.
      std::getline(words >> std::ws, value);
      const std::optional<std::string> seen = settingIn(fileText(settingsPath()), section, key);
      // A key that is absent differs from every value, even the empty one, so "Key=" passes for an
      // empty value and a file without the key does not.
      if (seen != value) return "[" + section + "] " + key + ": saw " + seen.value_or("(none)");
    } else {
      return "unknown step " + step.verb;
    }
    return {};
  }

 private:
  fs::path settingsPath() const { return folder_ / "tallyvon.ini"; }

  fs::path folder_;
  std::unique_ptr<MemoryWindow> window_;
};

class TableCaseTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TableCaseTest, RunsOnTheFormInMemory) {
  const TableCase& c = tableCases()[GetParam()];
  // Declared before the runner, so it is destroyed after it, and the window never outlives the
  // folder it has its files in.
  const ScratchFolder folder("e2e-" + c.name);
  CaseRunner runner(folder.path());
  for (const CaseStep& step : c.steps) {
    const std::string failure = runner.run(step);
    // Stops the case at the first failure, since each later step builds on the state this one
    // should have left.
    ASSERT_EQ(failure, "") << "cases.txt line " << step.line << ": " << step.verb << " "
                           << step.argument;
  }
}

std::string caseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  bool upper = true;
  // GoogleTest takes only letters, digits and underscores in such a name, so every other character
  // is dropped and the next letter raised: "keypad, 2 rows" becomes "Keypad2Rows". Two case names
  // that differ only in dropped characters would collide.
  for (const char c : tableCases()[info.param].name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, TableCaseTest,
                         ::testing::Range<std::size_t>(0, tableCases().size()), caseName);

}  // namespace
}  // namespace tallyvon
