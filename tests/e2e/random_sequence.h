#pragma once
// Long random sequences of what a person does with the calculator window,
// run on the form in memory (memory_host.h), with what must always hold
// checked after every step:
//   - no exception escapes the handler edge, and no error box appears but
//     the one of an evaluation that fails or of a save that cannot write;
//   - after "=", the input line and the result field are what the engine's
//     evaluate() gives for the line before it, as tallyvon-eval prints it;
//   - the client size is within the size limits, at the views' height, and
//     the window, the form and the host agree on size, limits and checks;
//   - in every row of controls that can be seen the edges meet: no control
//     overlaps its neighbour, and no gap is wider than the description's;
//   - the focus is on a control that can be seen, and Tab walks only such
//     controls;
//   - what a close saves is what the next start shows.
// The steps come from the form description (its controls, menu items and
// their shortcuts) and from the memory host's key names, so that a new
// control or menu item is driven without a word here. A failing sequence
// is cut down to its shortest form that fails the same way (delta
// debugging over the step list) before it is reported.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallyvon::sequence {

enum class Action {
  kType,           // `text` typed unit by unit into whatever has the focus
  kKeys,           // the keys in `names` pressed one after another
  kClick,          // a left click on `control`, `a` units from its left (-1: the middle)
  kRightClick,     // on `control`
  kMiddleClick,    // on `control`
  kDoubleClick,    // on `control`, at caret position `a`
  kMenuItem,       // a right-click on `control`, then a click on `item`
  kCopyElsewhere,  // another program puts `text` on the clipboard
  kResize,         // the frame dragged, or sized by a window manager, to a client a x b
  kMove,           // the frame dragged to a, b
  kMaximize,       // a window manager maximises: across (a & 1), down (a & 2)
  kOtherScreen,    // the window dragged onto a screen of `a` pixels per inch
  kSwitchAway,     // another window is activated, then this one again
  kTabAround,      // Tab pressed once for every control of the window
  kClose,          // the close box
  kSessionEnds,    // the desktop session ends
  kStart,          // the program is started again once it has ended, at `a` pixels per inch,
                   // framed by the window manager only once shown when `b`
  kWriteFile,      // the settings file rewritten by hand as `bytes`
  kRemoveFile,     // the settings file deleted by hand
  kFolderInPlace,  // a folder made where the settings file was
};

struct Step {
  Action action = Action::kKeys;
  std::string control{};  // a control, or the keys' names separated by spaces
  std::string item{};     // a menu item
  std::u16string text{};  // typed or copied
  std::string bytes{};    // a settings file's bytes
  int a = 0;
  int b = 0;
};

// The step as a line of a report: "click bb7", "type \"1+\\uDC80\"",
// "resize 900x20", "write the settings file: [Window]|Left=-5|...".
std::string describe(const Step& step);

// `count` steps drawn from `seed`; the same seed gives the same steps.
std::vector<Step> randomSteps(std::uint64_t seed, std::size_t count);

struct Failure {
  std::size_t step = 0;   // the index of the step after which it failed
  std::string invariant;  // what no longer held, the same for the same fault
  std::string detail;
  bool operator==(const Failure&) const = default;
};

// What the checks saw, for a run's summary.
struct Tally {
  std::size_t evaluations[5] = {};  // "=" checked, by Outcome
  std::size_t starts = 0;           // starts after the first
  std::size_t startsCompared = 0;   // of them, compared with what the close saved
  std::size_t tabWalks = 0;         // Tab presses checked
  std::size_t rowsChecked = 0;      // rows of controls whose edges were checked
};

// Runs `steps` from a first start with no settings file in `folder` (made
// empty first), checking everything after every step; the first failure,
// or none.
std::optional<Failure> runSteps(const std::vector<Step>& steps, const std::filesystem::path& folder,
                                Tally* tally = nullptr);

// The shortest list of steps, taken in order from `steps`, that still
// fails with the same invariant: delta debugging, so that no single step
// can be left out. `tries` bounds the runs it makes.
std::vector<Step> shortestFailing(std::vector<Step> steps, const Failure& failure,
                                  const std::filesystem::path& folder, int tries = 3000);

// The report of a failure: the seed, the failure, the shortest sequence
// as a numbered list of steps, and the command that replays it.
std::string report(std::uint64_t seed, std::size_t stepCount, const Failure& failure,
                   const std::vector<Step>& shortest, const Failure& shortestFailure);

}  // namespace tallyvon::sequence
