// Prints where every control of the calculator window lies in the window's
// client area, for a given client width and views, so that a test driving a
// real window can click a control by its name:
//
//   tallyvon_form_geometry --width 300 --keypad 1 --memory 1
//   Form1 0 0 300 90 1
//   Bevel1 0 0 223 29 1
//   ...
//   bb7 120 70 20 20 1
//
// One line per control: name, left, top, width, height (client pixels, the
// parents' offsets added, the proportional layout applied) and 1 when the
// control can be seen, 0 when it is hidden or lies outside the client area.
// The popup menu has no place and is left out. Any window that follows the
// form description, whatever its toolkit, has its controls here.
//
// --history 1 adds the history band below the views.
//
//   tallyvon_form_geometry --history-file SETTINGS_PATH
//
// prints the path of the history file beside that settings file.
//
//   tallyvon_form_geometry --first-run-file
//   [Window]
//   Left=664
//   ...
//
// prints the settings file that a first run in which nothing was changed
// leaves (tests/common/first_run_settings.h), for the table's
// "expect first-run-file".
//
//   tallyvon_form_geometry --spoken
//   Form1<TAB>Tallyvon 電卓<TAB>式を左から順に計算する電卓。...
//
// prints instead what a screen reader says of the window and of each
// control: name, spoken name and description, tab-separated, in UTF-8.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "settings/history_file.h"
#include "tests/common/first_run_settings.h"
#include "window/form/control_names.h"
#include "window/form/form_description.h"
#include "window/form/proportional_layout.h"
#include "window/form/view_modes.h"

namespace {

using namespace tallyvon;

struct Options {
  int width = kFormClientWidth;
  bool keypad = false;
  bool memory = false;
  bool history = false;
};

[[noreturn]] void usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--width CLIENT_WIDTH] [--keypad 0|1] [--memory 0|1] [--history 0|1]\n",
               program);
  std::exit(2);
}

int number(const char* text, const char* program) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 100000) usage(program);
  return static_cast<int>(value);
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 >= argc) usage(argv[0]);
    const std::string_view flag = argv[i];
    const int value = number(argv[++i], argv[0]);
    if (flag == "--width") {
      options.width = value;
    } else if (flag == "--keypad") {
      options.keypad = value != 0;
    } else if (flag == "--memory") {
      options.memory = value != 0;
    } else if (flag == "--history") {
      options.history = value != 0;
    } else {
      usage(argv[0]);
    }
  }
  return options;
}

struct Place {
  Bounds bounds;  // relative to the parent, as the control holds it
  Bounds client;  // in the window's client area
  bool shown = true;
};

}  // namespace

void printSpoken() {
  std::printf("%s\t%s\t%s\n", std::string(kFormName).c_str(),
              std::string(kFormAccessibleName).c_str(),
              std::string(kFormAccessibleDescription).c_str());
  for (const ControlDescription& control : formControls()) {
    if (control.kind == ControlKind::kPopupMenu) continue;
    std::printf("%s\t%s\t%s\n", std::string(control.name).c_str(),
                std::string(control.accessibleName).c_str(),
                std::string(control.accessibleDescription).c_str());
  }
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--spoken") {
    printSpoken();
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--first-run-file") {
    std::fputs(tallyvon::testing::firstRunSettingsFile().c_str(), stdout);
    return 0;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--history-file") {
    std::printf("%s\n", historyPathBeside(argv[2]).c_str());
    return 0;
  }
  const Options options = parse(argc, argv);
  const ViewState view = viewState(options.keypad, options.memory, ScreenScale(), options.history);

  std::map<std::string_view, Bounds> bounds;
  for (const ControlDescription& control : formControls()) bounds[control.name] = control.bounds;
  const LayoutInputs inputs{options.width,   options.keypad,
                            options.memory,  bounds.at(controls::kBar).width,
                            options.history, historyBandTop(options.keypad)};
  for (const LayoutAssignment& a : resizeLayout(inputs)) {
    Bounds& b = bounds.at(a.control);
    switch (a.field) {
      case GeometryField::kLeft: b.left = a.value; break;
      case GeometryField::kWidth: b.width = a.value; break;
      case GeometryField::kTop: b.top = a.value; break;
    }
  }

  std::printf("%s 0 0 %d %d 1\n", std::string(kFormName).c_str(), options.width, view.clientHeight);
  // Parents come before their children in the description, so each parent's
  // place is known when its children are reached.
  std::map<std::string_view, Place> places;
  for (const ControlDescription& control : formControls()) {
    if (control.kind == ControlKind::kPopupMenu) continue;
    Place place{bounds.at(control.name), bounds.at(control.name), true};
    if (control.parent != kFormName) {
      const Place& parent = places.at(control.parent);
      place.client.left += parent.client.left;
      place.client.top += parent.client.top;
      place.shown = parent.shown;
    }
    if ((control.name == controls::kMemoryPanel || control.name == controls::kBar) &&
        !view.memoryPanelsShown) {
      place.shown = false;
    }
    if (control.name == controls::kHistoryList && !options.history) place.shown = false;
    if (control.name == controls::kKeypad && !keypadPanelShown(options.keypad, options.history)) {
      place.shown = false;
    }
    if (place.client.top >= view.clientHeight || place.client.left >= options.width) {
      place.shown = false;
    }
    places[control.name] = place;
    std::printf("%s %d %d %d %d %d\n", std::string(control.name).c_str(), place.client.left,
                place.client.top, place.client.width, place.client.height, place.shown ? 1 : 0);
  }
  return 0;
}
