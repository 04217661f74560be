/*
 * Makes up long random sequences of user actions from a seed, plays them against the calculator's
 * form in an in-memory window, and checks after each step that the window still keeps its rules.
 * randomSteps turns numbers from a seeded generator into steps; runSteps gives them to a Runner,
 * which owns the window and the settings file and carries what a close saved over to the next
 * start. A broken rule is thrown as a Broken inside the Runner and leaves it as a Failure holding
 * the step's index. shortestFailing then replays smaller and smaller selections of the steps, and
 * report words the result. The order of draws is part of the behaviour: moving, adding or dropping
 * one changes what a known seed produces.
 */
#include "tests/e2e/random_sequence.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/evaluation.h"
#include "settings/settings.h"
#include "tests/e2e/memory_host.h"
#include "window/form/control_names.h"
#include "window/form/error_box_text.h"
#include "window/form/field_bytes.h"
#include "window/form/form_description.h"
#include "window/form/key_routing.h"
#include "window/form/screen_scale.h"
#include "window/form/tab_order.h"
#include "window/form/view_modes.h"

namespace tallyvon::sequence {

namespace fs = std::filesystem;

namespace {

// Every row of the layout ends at its container's right edge, the last
// control taking the rest, but for the result panel: its width is a quarter
// of the client width, truncated, which may end a pixel short.
constexpr std::string_view kQuarterWidePanel = controls::kResultPanel;

// splitmix64: the same numbers from the same seed with every compiler and
// library, so that a seed printed on one machine replays on another.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  // The state only ever advances by the constant; the mixing works on a copy, so the next number
  // does not depend on how this one was mixed. The arithmetic is unsigned and wraps at 64 bits by
  // definition, on every platform.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int below(std::size_t n) { return n == 0 ? 0 : static_cast<int>(next() % n); }
  // Both ends are included: between(1, 3) is 1 + below(3), so 1, 2 or 3. `high` must not be less
  // than `low`, because the difference is converted to an unsigned size.
  int between(int low, int high) { return low + below(static_cast<std::size_t>(high - low + 1)); }
  // Takes one number from the generator whatever the chance, so changing a percentage leaves the
  // count of draws at this place the same.
  bool percent(int chance) { return below(100) < chance; }
  // One element, each about equally likely; an element written twice in the list comes up twice as
  // often. The list must not be empty: below(0) gives 0, and element 0 would then be read. The
  // reference points into the list, which has to outlive its use.
  template <class List>
  const auto& pick(const List& list) {
    return list[static_cast<std::size_t>(below(std::size(list)))];
  }

 private:
  std::uint64_t state_;
};

// What the description and the memory host offer to act on.
struct Vocabulary {
  std::vector<std::string> controls;
  std::vector<std::string> menuCarriers;  // the controls that carry the popup menu
  std::vector<std::string> menuItems;
  std::vector<std::string> keys;       // named keys and printable characters
  // May be empty, when no menu item has a shortcut that shortcutKeyName can name; addRandomSteps
  // presses Tab in that case, since pick needs an element.
  std::vector<std::string> shortcuts;  // the menu items' shortcuts as key names
  std::vector<std::string> windowKeys;
  // How many memory slots the form has; handEditedFile writes its memory lines by this count.
  std::size_t memoryRows = 0;
};

// A shortcut value as namedKey names it: 0x4051 -> "ctrl+q".
std::optional<std::string> shortcutKeyName(int shortcut) {
  const int key = shortcut & kShortcutKeyMask;
  std::string name;
  if (shortcut & kShortcutCtrl) name += "ctrl+";
  if (shortcut & kShortcutShift) name += "shift+";
  if (shortcut & kShortcutAlt) name += "alt+";
  if (key >= 'A' && key <= 'Z') return name + static_cast<char>(key - 'A' + 'a');
  if (key >= '0' && key <= '9') return name + static_cast<char>(key);
  // A key that is neither a letter nor a digit has no name here, and neither has a shortcut of 0,
  // whose key part is 0. vocabulary() leaves such items out of the shortcuts, though they can
  // still be chosen from the menu.
  return std::nullopt;
}

// Built at the first call and shared by all later ones. pick chooses by index, so the order in
// which the description lists its controls and items decides what a seed means: a control added in
// the middle gives old seeds new steps.
const Vocabulary& vocabulary() {
  static const Vocabulary words = [] {
    Vocabulary v;
    for (const ControlDescription& control : formControls()) {
      // A popup menu has no bounds in the window, so it is neither clicked nor compared by
      // checkWindow, which goes through this same list.
      if (control.kind != ControlKind::kPopupMenu) v.controls.emplace_back(control.name);
      if (!control.popupMenu.empty()) v.menuCarriers.emplace_back(control.name);
    }
    for (const MenuItemDescription& item : popupMenuItems()) {
      v.menuItems.emplace_back(item.name);
      if (const auto name = shortcutKeyName(item.shortcut)) v.shortcuts.push_back(*name);
    }
    for (const std::string_view name : namedKeyNames()) v.keys.emplace_back(name);
    // From 0x21 to 0x7E, 94 characters. The space is left out because the keys of a kKeys step are
    // stored in one string with spaces between them, and a key that is itself a space would vanish
    // when perform splits it.
    for (char c = '!'; c <= '~'; ++c) v.keys.emplace_back(1, c);
    v.memoryRows = memorySlots().size();
    return v;
  }();
  return words;
}

// Characters for typing, for the clipboard and for memory values in a file. `longest` counts
// draws, not units, and must be at least 1: a pair of surrogates is one draw but two units, so
// typedText(draw, 8) can return up to 16 units.
std::u16string typedText(Draw& draw, int longest) {
  static const std::u16string kDigits = u"0123456789";
  static const std::u16string kOperators = u"+-*/.,";
  static const std::u16string kOthers = u"abeEx ()=";
  static const std::u16string kWide = u"éあ電・∧ー０";
  static const std::u16string kControls = u"\r\t\b\x1B\x7F";
  std::u16string text;
  const int length = draw.between(1, longest);
  for (int i = 0; i < length; ++i) {
    // The bounds below are cumulative percentages: digits 45, operators 25, other ASCII 8, wide
    // characters 10, a surrogate pair 3, a stray byte 4, a NUL 1, half a pair 1, control
    // characters 3.
    const int kind = draw.below(100);
    if (kind < 45) {
      text += draw.pick(kDigits);
    } else if (kind < 70) {
      text += draw.pick(kOperators);
    } else if (kind < 78) {
      text += draw.pick(kOthers);
    } else if (kind < 88) {
      text += draw.pick(kWide);
    } else if (kind < 91) {
      text += u"\U0001F600";  // a pair of surrogates, as an input method gives it
    } else if (kind < 95) {
      // A byte of no UTF-8, as the field holds it (field_bytes.h).
      text += bytesToFieldText(std::string(1, static_cast<char>(draw.between(0x80, 0xFF))));
    } else if (kind < 96) {
      // Built from a count and a character, because a string made from the literal "\0" would end
      // before its first character and be empty.
      text += bytesToFieldText(std::string(1, '\0'));
    } else if (kind < 97) {
      text += u'\xD83D';  // half of a pair
    } else {
      text += draw.pick(kControls);
    }
  }
  return text;
}

// A line as a person means it: numbers joined by operators, at times
// with a division by zero, a number too large, an operator too many, or
// Enter at its end.
std::u16string calculation(Draw& draw) {
  // Besides plain numbers the list has the forms at the edge of the syntax: a point with no digit
  // before or after it, leading zeros, an exponent, two points in one number, and more digits than
  // a double keeps exactly.
  static const std::u16string_view kNumbers[] = {
      u"0",   u"1",  u"2",     u"7",     u"10",  u"3.5", u".5",    u"5.",
      u"0.1", u"00", u"12345", u"1e308", u"1.7", u"255", u"1.2.3", u"9999999999999999999"};
  static const std::u16string kOperators = u"+-*/";
  std::u16string line;
  for (int count = draw.between(1, 4); count > 0; --count) {
    // The line is empty only before the first number, so operators come between numbers and not in
    // front. A draw of three numbers gives, for example, "7/0*3.5".
    if (!line.empty()) line += draw.pick(kOperators);
    if (draw.percent(8)) {
      // The upper part of this range goes past the largest double, about 1.8e308: 309 nines or
      // more are above it, 308 are still below.
      line += std::u16string(static_cast<std::size_t>(draw.between(20, 330)), u'9');
    } else {
      line += draw.pick(kNumbers);
    }
  }
  if (draw.percent(15)) line += draw.pick(kOperators);
  // Without Enter the line stays in the field unevaluated, and a later step may add to it, edit it
  // or click "=".
  if (draw.percent(60)) line += u'\r';
  return line;
}

// Leaves 65 keys in 100 as they are and puts one of six prefixes before the others. The prefixes
// are spelled as shortcutKeyName spells them, with ctrl before shift before alt.
std::string keyWithModifiers(Draw& draw, const std::string& key) {
  static const std::string_view kModifiers[] = {"ctrl+",       "shift+",    "alt+",
                                                "ctrl+shift+", "ctrl+alt+", "shift+alt+"};
  if (draw.percent(65)) return key;
  return std::string(draw.pick(kModifiers)) + key;
}

// A settings file as a person might leave it after editing it by hand.
std::string handEditedFile(Draw& draw, std::size_t memoryRows) {
  // The values crowd around the limits of a 32-bit integer (2147483647 fits, 2147483648 is one too
  // many) and around spellings that parsers disagree on: hexadecimal in two styles, a leading
  // blank or plus, an exponent, trailing text, nothing at all.
  static const std::string_view kIntegers[] = {
      "0",     "-1",         "664",         "18",         "300",  "401", "1279", "-32768",
      "99999", "2147483647", "-2147483648", "2147483648", "0x1F", "$1F", " 42",  "abc",
      "",      "1e3",        "12 34",       "-5000",      "150",  "90",  "999",  "+7"};
  static const std::string_view kBooleans[] = {"0", "1", "2", "-1", "yes", "", "0x0", " 1"};
  // The first three take integers and the next three booleans; the last two repeat earlier names
  // in other letters. The loops and the remainder further down count on this order.
  static const std::string_view kWindowKeys[] = {"Left",  "Top",   "width", "OnTop",
                                                 "OnKey", "OnMem", "LEFT",  "onkey"};
  static const std::string_view kOtherLines[] = {"[Window]", "[window]", "[Memory]", "[MEMORY]",
                                                 "[Other]",  "[Window",  "; a note", "# x",
                                                 "",         "junk",     "=",        "Left"};
  auto memoryValue = [&draw] {
    std::string value;
    // In ten: three times typed text as bytes, once a quoted value with blanks inside the quotes,
    // once a lone quote, once 100 to 400 digits, and four times up to 12 arbitrary bytes.
    const int kind = draw.below(10);
    if (kind < 3) return fieldTextToBytes(typedText(draw, 12));
    if (kind < 4) return std::string("\"  1 \"");
    if (kind < 5) return std::string("\"");
    if (kind < 6) return std::string(static_cast<std::size_t>(draw.between(100, 400)), '7');
    const int length = draw.between(0, 12);
    for (int i = 0; i < length; ++i) {
      char byte = static_cast<char>(draw.below(256));
      // A line feed would end the line and turn the rest of the value into a line of its own. The
      // other bytes stay, NUL and carriage return among them; typedText produces no line feed
      // either.
      if (byte == '\n') byte = ' ';
      value += byte;
    }
    return value;
  };
  // (One draw a statement: the order of the operands of + is the
  // compiler's, and a seed must give the same file with every compiler.)
  auto memoryKey = [&draw, memoryRows] {
    const std::string name = draw.percent(80) ? "memory" : "Memory";
    // The upper end is one more than the slots there are, so that a file at times names a memory
    // that does not exist: with 10 slots, memory1 to memory11.
    return name + std::to_string(draw.between(1, static_cast<int>(memoryRows) + 1));
  };
  std::vector<std::string> lines;
  if (draw.percent(60)) {
    // The file's own shape, with values changed.
    lines.emplace_back("[Window]");
    for (int i = 0; i < 3; ++i) {
      lines.push_back(std::string(kWindowKeys[i]) + "=" + std::string(draw.pick(kIntegers)));
    }
    for (int i = 3; i < 6; ++i) {
      lines.push_back(std::string(kWindowKeys[i]) + "=" + std::string(draw.pick(kBooleans)));
    }
    lines.emplace_back("[Memory]");
    for (std::size_t i = 1; i <= memoryRows; ++i) {
      lines.push_back("memory" + std::to_string(i) + "=" + memoryValue());
    }
    // A line or two taken out, added, or written twice with another value
    // (or in other letters).
    for (int edits = draw.below(4); edits > 0; --edits) {
      // There is always a line to pick: the file starts with two section lines and six window
      // keys, eight at least, and at most three edits each take one away.
      const auto at = static_cast<std::size_t>(draw.below(lines.size()));
      const int edit = draw.below(3);
      if (edit == 0) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      } else if (edit == 1 && lines[at].find('=') != std::string::npos) {
        // Keeps the key with its "=", so "width=300" gives "width=" and a new value is appended. A
        // line without "=", such as a section name, has no key to repeat and goes to the last
        // branch, which inserts another line.
        std::string twice = lines[at].substr(0, lines[at].find('=') + 1);
        if (draw.percent(30)) {
          // The cast matters: toupper is undefined for a negative char other than EOF.
          for (char& c : twice) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        twice +=
            lines[at].starts_with("memory") ? memoryValue() : std::string(draw.pick(kIntegers));
        // Any position from the front to past the end, so the second copy may come before the
        // first one, or in the other section, or above every section.
        const auto to = static_cast<std::size_t>(draw.below(lines.size() + 1));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(to), twice);
      } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     std::string(draw.pick(kOtherLines)));
      }
    }
  } else {
    // Up to 13 lines in no order, with section names only where chance puts them; none gives an
    // empty file.
    for (int count = draw.below(14); count > 0; --count) {
      const int kind = draw.below(10);
      if (kind < 3) {
        lines.emplace_back(draw.pick(kOtherLines));
      } else if (kind < 6) {
        const std::size_t key = static_cast<std::size_t>(draw.below(std::size(kWindowKeys)));
        // The remainder maps the two extra names at indexes 6 and 7 onto 0 and 1, so they take
        // integers, as do indexes 0 to 2; 3 to 5 take booleans.
        lines.push_back(std::string(kWindowKeys[key]) + "=" +
                        std::string(key % 6 < 3 ? draw.pick(kIntegers) : draw.pick(kBooleans)));
      } else {
        const std::string key = memoryKey();
        lines.push_back(key + "=" + memoryValue());
      }
    }
  }
  // Drawn once, so a file has the same line ends throughout, though a memory value may still hold
  // a carriage return of its own.
  const std::string end = draw.percent(80) ? "\n" : "\r\n";
  std::string file;
  for (const std::string& line : lines) file += line + end;
  if (draw.percent(10)) {
    // Saved by an editor as UTF-16, little-endian with its byte order mark.
    std::string wide = "\xFF\xFE";
    // The units are written low byte first: "[" (0x5B) becomes 5B 00, and 0x3042 becomes 42 30.
    // The line ends are widened along with the rest.
    for (const char16_t unit : bytesToFieldText(file)) {
      wide += static_cast<char>(unit & 0xFF);
      wide += static_cast<char>(unit >> 8);
    }
    return wide;
  }
  return file;
}

// The screens' densities, in pixels per inch.
constexpr int kDensities[] = {96, 96, 96, 96, 120, 144, 192};

// One step, or a few that a person takes together, added to `steps`.
void addRandomSteps(Draw& draw, const Vocabulary& v, std::vector<Step>& steps) {
  Step step;
  // The bounds below are cumulative, in thousandths: clicks take 480 to 699, so 220 steps in 1000,
  // and a change of screen takes 900 to 906, so 7. Most of the weight is on typing, keys and
  // clicks, so that the rarer steps meet a window with something in it.
  const int kind = draw.below(1000);
  if (kind < 100) {
    step.action = Action::kType;
    step.text = typedText(draw, 8);
  } else if (kind < 200) {
    // A new line in the input line: a click in it, all of it selected,
    // then the line typed.
    if (draw.percent(70)) {
      // In the other 30 of 100 the line goes wherever the focus and the caret happen to be, into a
      // half-written line or a control that takes no text.
      steps.push_back(
          {.action = Action::kClick, .control = std::string(controls::kInputLine), .a = -1});
      steps.push_back({.action = Action::kKeys, .control = "ctrl+a"});
    }
    step.action = Action::kType;
    step.text = calculation(draw);
  } else if (kind < 400) {
    step.action = Action::kKeys;
    // One to three key names in a single string, separated by spaces, as perform takes them apart:
    // "ctrl+a Down 7".
    for (int count = draw.between(1, 3); count > 0; --count) {
      if (!step.control.empty()) step.control += ' ';
      step.control += keyWithModifiers(draw, draw.pick(v.keys));
    }
  } else if (kind < 440) {
    step.action = Action::kKeys;
    step.control = v.shortcuts.empty() ? std::string("Tab") : draw.pick(v.shortcuts);
  } else if (kind < 480) {
    // The popup menu by the keyboard: the menu key, the arrows, then
    // Return or Escape.
    step.action = Action::kKeys;
    step.control = "Menu";
    // From no arrow to one more than there are items, so that the highlight can be pushed beyond
    // the end of the menu and Return can come with nothing highlighted.
    for (int count = draw.below(v.menuItems.size() + 2); count > 0; --count) {
      step.control += draw.percent(75) ? " Down" : " Up";
    }
    step.control += draw.percent(85) ? " Return" : " Escape";
  } else if (kind < 700) {
    step.action = Action::kClick;
    // The input line more often than any other control: the place to type.
    step.control = draw.percent(25) ? std::string(controls::kInputLine) : draw.pick(v.controls);
    // -1 stands for the middle of the control. The other values are units from its left edge and
    // may lie past the right edge of a narrow control.
    step.a = draw.percent(70) ? -1 : draw.between(0, 80);
  } else if (kind < 750) {
    step.action = Action::kMenuItem;
    // Now and then a control without the menu gets the right click. The item is then chosen with
    // no menu open, which the memory window answers by doing nothing.
    step.control = draw.percent(60) ? draw.pick(v.menuCarriers) : draw.pick(v.controls);
    step.item = draw.pick(v.menuItems);
  } else if (kind < 790) {
    static constexpr Action kOthers[] = {Action::kRightClick, Action::kMiddleClick,
                                         Action::kDoubleClick};
    step.action = draw.pick(kOthers);
    step.control = draw.pick(v.controls);
    // Used by the double click alone, as a caret position or a list row, and it may be past the
    // end of the text; the other two buttons ignore it.
    step.a = draw.between(0, 12);
  } else if (kind < 810) {
    step.action = Action::kCopyElsewhere;
    step.text = typedText(draw, 10);
    // A clipboard text from elsewhere may have several lines, with either kind of line end, while
    // the text is meant for fields of one line.
    if (draw.percent(30)) step.text += draw.percent(50) ? u"\r\n" : u"\n";
    if (draw.percent(30)) step.text += typedText(draw, 6);
    if (draw.percent(10)) step.text.append(static_cast<std::size_t>(draw.between(50, 300)), u'9');
  } else if (kind < 860) {
    step.action = Action::kResize;
    static constexpr int kHeights[] = {0, 1, 29, 30, 31, 59, 89, 90, 91, 112, 113, 180, 400, 2000};
    // Three width ranges in equal shares: everyday sizes, widths near zero where the lower limit
    // must hold, and widths up to three times that of the screen.
    const int range = draw.below(3);
    step.a = range == 0 ? draw.between(100, 900)
                        : (range == 1 ? draw.between(0, 150) : draw.between(0, 4000));
    step.b = draw.pick(kHeights);
  } else if (kind < 880) {
    step.action = Action::kMove;
    // Most moves stay around the 1280 by 984 work area, where the window is partly visible. The
    // wide range often puts it wholly off the screen, the one case in which the next start may
    // show it elsewhere.
    if (draw.percent(60)) {
      step.a = draw.between(-100, 1300);
      step.b = draw.between(-50, 1000);
    } else {
      step.a = draw.between(-5000, 5000);
      step.b = draw.between(-5000, 5000);
    }
  } else if (kind < 900) {
    step.action = Action::kMaximize;
    // A set of two bits, read back in perform: 1 is across, 2 is down, 3 is both. 0, which would
    // take the maximise back, is not drawn.
    step.a = draw.between(1, 3);
  } else if (kind < 907) {
    step.action = Action::kOtherScreen;
    step.a = draw.pick(kDensities);
  } else if (kind < 915) {
    step.action = Action::kSwitchAway;
  } else if (kind < 925) {
    step.action = Action::kTabAround;
  } else if (kind < 945) {
    step.action = draw.percent(90) ? Action::kClose : Action::kSessionEnds;
    // Added here because `step` is used again below for the start; the file, if it is changed,
    // must be changed between the two.
    steps.push_back(step);
    // The program has ended: at times the file is changed by hand, then
    // the program started again, at times on a screen of another density.
    // (Any step that needs the window starts it too.)
    if (draw.percent(40)) {
      // Seven in ten write a new file, two remove it and one puts a folder in its place.
      const int edit = draw.below(10);
      if (edit < 7) {
        Step write;
        write.action = Action::kWriteFile;
        write.bytes = handEditedFile(draw, v.memoryRows);
        steps.push_back(write);
      } else {
        Step remove;
        remove.action = edit < 9 ? Action::kRemoveFile : Action::kFolderInPlace;
        steps.push_back(remove);
      }
    }
    // Cleared so that the start carries nothing of the close before it.
    step = Step();
    step.action = Action::kStart;
    step.a = draw.pick(kDensities);
    // Flags the window that gets its frame late; perform hands it to start as framedLate.
    step.b = draw.percent(30) ? 1 : 0;
  } else if (kind < 985) {
    step.action = Action::kWriteFile;
    step.bytes = handEditedFile(draw, v.memoryRows);
  } else if (kind < 993) {
    step.action = Action::kRemoveFile;
  } else {
    step.action = Action::kFolderInPlace;
  }
  steps.push_back(step);
}

// A text for a report: printable characters as they are, the rest escaped.
std::string escaped(std::u16string_view text) {
  std::string out;
  // Writes a fixed number of digits, the highest first: for 0x1B and two digits the shifts are 4
  // and 0, which give "1" and "B". The fixed width keeps a digit that follows in the text from
  // being read as part of the code.
  auto hex = [&out](const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'"' || unit == u'\\') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit == u'\r') {
      out += "\\r";
    } else if (unit == u'\n') {
      out += "\\n";
    } else if (unit == u'\t') {
      out += "\\t";
    } else if (unit < 0x20 || unit == 0x7F) {
      hex("\\x", unit, 2);
    } else if (unit < 0x7F) {
      out += static_cast<char>(unit);
    } else if (unit >= 0xDC00 && unit <= 0xDCFF &&
               (i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF)) {
      hex("\\x", unit & 0xFF, 2);  // a byte of no UTF-8
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      // A whole pair is one character and is converted in one piece; the index then skips its
      // second half, which would otherwise be reported again on its own.
      out += fieldTextToBytes(text.substr(i, 2));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      hex("\\u", unit, 4);
    } else {
      out += fieldTextToBytes(text.substr(i, 1));
    }
  }
  return out;
}

// Goes by way of the field text, which keeps bytes that are no UTF-8 apart from real characters,
// so they appear as \x80 to \xFF and the report itself remains readable.
std::string escapedBytes(std::string_view bytes) { return escaped(bytesToFieldText(bytes)); }

// Something that no longer holds.
struct Broken {
  // Also the key by which shortestFailing tells one failure from another, so it must be the same
  // words each time. Anything that varies, such as sizes, texts and names, goes into `detail`; a
  // number in here would stop the shortening from recognising the failure.
  std::string invariant;
  std::string detail;
};

// Broken is not derived from std::exception, so a handler for those does not catch it. run() turns
// it into the Failure.
[[noreturn]] void fail(std::string invariant, std::string detail) {
  throw Broken{std::move(invariant), std::move(detail)};
}

std::string text(const Bounds& b) {
  return "{" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " +
         std::to_string(b.width) + ", " + std::to_string(b.height) + "}";
}

std::string text(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// What a window showed as it closed, or as it started.
struct Shown {
  Placement place;
  int pixelsPerInch = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  // In the order of the menu's items that carry a check mark. Like `memory`, it is filled from the
  // form's description at both ends, which is why compareWithSaved can go through two of them by
  // one index.
  std::vector<bool> checks;
  std::vector<std::string> memory;  // the slots' texts as the bytes the save writes
};

class Runner {
 public:
  // Empties the folder, so `folder` must belong to the test alone: everything in it is deleted.
  // Each run therefore starts with no settings file, whatever an earlier run left. `tally` is kept
  // by reference and must outlive the Runner.
  Runner(const fs::path& folder, Tally& tally) : path_(folder / "tallyvon.ini"), tally_(tally) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
  }

  // `at` is declared outside the try block so that the handler can tell which step was running. A
  // rule broken by the very first start is reported as step 0, the same index as the first step's.
  std::optional<Failure> run(const std::vector<Step>& steps) {
    std::size_t at = 0;
    try {
      start(kDesignPixelsPerInch);
      for (; at < steps.size(); ++at) {
        perform(steps[at]);
        // A step may have closed the window; its last state is then examined by closed() and not
        // here.
        if (isOpen()) checkWindow();
      }
    } catch (const Broken& broken) {
      return Failure{at, broken.invariant, broken.detail};
    }
    return std::nullopt;
  }

 private:
  // A closed window is kept until the next start replaces it, so `window_` can be set and not
  // open. closed() relies on that to read the texts and check marks of the window that has just
  // gone.
  bool isOpen() const { return window_ && !window_->closed(); }
  MemoryWindow& w() { return *window_; }

  // Runs one thing a person does; what it throws escaped the handler edge.
  template <class Act>
  void act(Act&& action) {
    // Noted before the action, which may close the window. During a start there is no open window,
    // so the new one's error boxes are counted from none.
    const bool wasOpen = isOpen();
    const std::size_t boxes = isOpen() ? w().errorBoxes().size() : 0;
    try {
      action();
    } catch (const Broken&) {
      // Passed on as it is; the last handler below would take it too, and would replace its
      // invariant with another.
      throw;
    } catch (const std::exception& error) {
      fail("an exception escaped the handler edge", error.what());
    } catch (...) {
      fail("an exception escaped the handler edge", "not a std::exception");
    }
    // One box is allowed where the caller expects an "=", since the line may fail; otherwise none.
    // With a folder in the settings file's place a save cannot succeed, so boxes are not counted
    // then.
    if (window_ && w().errorBoxes().size() > boxes + expectedBoxes_ && !fs::is_directory(path_)) {
      std::string lines;
      for (const std::string& line : w().errorBoxes().back().lines) lines += line;
      fail("an error box that nothing calls for", lines);
    }
    // The allowance is for one action. Left standing, it would hide an unexpected box at the next.
    expectedBoxes_ = 0;
    // Only the change from open to closed counts, so each window's saved values are checked once.
    if (wasOpen && window_->closed()) closed();
  }

  // Replaces the window with a new one that reads the file as it is now, then compares it with
  // what the last close saved. The caller makes sure that no window is open.
  void start(int pixelsPerInch, bool framedLate = false) {
    // True for no file and for an ordinary one, false for a folder. closed() needs it to know
    // whether the whole file will be this window's.
    const bool fileReadable = !fs::exists(path_) || fs::is_regular_file(path_);
    window_.reset();
    MemoryWindowOptions options;
    options.pixelsPerInch = pixelsPerInch;
    options.framedLate = framedLate;
    // The frame is put on within the same action as the construction, so the place and frame size
    // that are compared below are those of a framed window.
    act([&] {
      window_ = std::make_unique<MemoryWindow>(path_.string(), options);
      window_->frameIt();
    });
    // Set before shown() is called below, which copies it; compareWithSaved decides by it whether
    // the widths can be compared.
    pixelsPerInch_ = pixelsPerInch;
    savedFully_ = fileReadable;
    // Stricter than act(): a folder in the settings file's place excuses a box elsewhere, but not
    // here.
    if (!w().errorBoxes().empty()) fail("an error box at the start", w().errorBoxes()[0].lines[0]);
    // The first start of a run is not counted, so the tally tells how many times the program was
    // started again.
    if (window_ && started_++ > 0) ++tally_.starts;
    if (saved_) {
      compareWithSaved(*saved_, shown());
      ++tally_.startsCompared;
    }
    // Good for one start only: from here on the window's values change by the user's steps.
    saved_.reset();
  }

  void closed() {
    // A save over a file that the start could not read writes only what
    // changed; the next start then shows the file's other values.
    saved_.reset();
    // The end of a session is left out of the comparison too. perform sets the flag before that
    // action, because this method runs inside it.
    if (savedFully_ && !endingSession_) {
      saved_ = shown();
      // The file reads back as the window showed it.
      WindowSettings read = loadSettings(path_.string(), WindowSettings{});
      const Shown& was = *saved_;
      for (std::size_t i = 0; i < was.memory.size(); ++i) {
        // Compared as bytes, the form in which the file holds them, so an unpaired surrogate or a
        // stray byte is judged by what was written for it.
        if (read.memory.at(i) != was.memory[i]) {
          fail("what a close saves reads back", "memory " + std::to_string(i + 1) + " saved \"" +
                                                    escapedBytes(was.memory[i]) + "\", reads \"" +
                                                    escapedBytes(read.memory.at(i)) + "\"");
        }
      }
      if (read.left != was.place.left || read.top != was.place.top ||
          read.width != was.place.width) {
        fail("what a close saves reads back",
             "place and width " + std::to_string(was.place.left) + "," +
                 std::to_string(was.place.top) + " " + std::to_string(was.place.width) +
                 ", reads " + std::to_string(read.left) + "," + std::to_string(read.top) + " " +
                 std::to_string(read.width));
      }
    }
    endingSession_ = false;
  }

  Shown shown() {
    Shown now;
    // The place the form says it will come back to, which need not be where the frame is now, for
    // instance in a maximised window. The frame's size, in contrast, is the present one and serves
    // the off-screen test in compareWithSaved.
    now.place = w().form().placeToComeBackTo();
    now.pixelsPerInch = pixelsPerInch_;
    now.frameWidth = w().place().frameWidth;
    now.frameHeight = w().place().frameHeight;
    for (const MenuItemDescription& item : popupMenuItems()) {
      if (item.checkMark) now.checks.push_back(w().menuChecked(item.name));
    }
    for (const MemorySlotDescription& row : memorySlots()) {
      now.memory.push_back(fieldTextToBytes(w().field(row.slot).text));
    }
    return now;
  }

  static void compareWithSaved(const Shown& saved, const Shown& now) {
    const std::string invariant = "what a close saves is what the next start shows";
    for (std::size_t i = 0; i < saved.checks.size(); ++i) {
      if (saved.checks[i] != now.checks[i]) {
        fail(invariant,
             "check mark " + std::to_string(i) + " was " + (saved.checks[i] ? "on" : "off"));
      }
    }
    for (std::size_t i = 0; i < saved.memory.size(); ++i) {
      if (saved.memory[i] != now.memory[i]) {
        fail(invariant, "memory " + std::to_string(i + 1) + " saved \"" +
                            escapedBytes(saved.memory[i]) + "\", shows \"" +
                            escapedBytes(now.memory[i]) + "\"");
      }
    }
    // At another density the same window has another width in pixels, so widths are compared only
    // when the two densities are equal.
    if (saved.pixelsPerInch == now.pixelsPerInch && saved.place.width != now.place.width) {
      fail(invariant, "width saved " + std::to_string(saved.place.width) + ", shows " +
                          std::to_string(now.place.width));
    }
    if (saved.place.left != now.place.left || saved.place.top != now.place.top) {
      // Only a window wholly off the screen is moved onto it.
      const ScreenRect& area = MemoryWindow::kScreen;
      // Wholly outside means that not one pixel is inside. With the area starting at 0, a frame
      // 300 wide at left -300 ends at 0 and is outside, while at -299 one column is still in it
      // and the place must be kept. On the right, left 1280 is outside and 1279 is not.
      const bool offScreen =
          saved.place.left + now.frameWidth <= area.left || saved.place.left >= area.right ||
          saved.place.top + now.frameHeight <= area.top || saved.place.top >= area.bottom;
      if (!offScreen) {
        fail(invariant, "place saved " + std::to_string(saved.place.left) + "," +
                            std::to_string(saved.place.top) + ", shows " +
                            std::to_string(now.place.left) + "," + std::to_string(now.place.top));
      }
    }
  }

  // Whether a person sees the control: it and its parents shown, and some
  // of it inside the client area, as the host holds them.
  bool canBeSeen(std::string_view name) {
    // A copy, in the parent's coordinates; the loop adds each parent's offset until the position
    // is the client area's. A control at left 10 in a panel at left 100 ends up at 110. The
    // control's own offset is already in it, hence the test on the name.
    Bounds at = w().control(name).bounds;
    for (const ControlDescription* c = findControl(name); c != nullptr && c->name != kFormName;
         c = findControl(c->parent)) {
      if (!w().control(c->name).shown) return false;
      if (c->name != name) {
        at.left += w().control(c->name).bounds.left;
        at.top += w().control(c->name).bounds.top;
      }
    }
    return liesInClientArea(at, w().clientSize().width, w().clientSize().height);
  }

  // "=": what a person's key or click does to the input line and the
  // result field must be what the engine gives for the line, as
  // tallyvon-eval prints it.
  struct BeforeEquals {
    std::string line;
    std::u16string input;
    std::u16string result;
    std::size_t boxes = 0;
  };

  // To be called before the key or click, since "=" may change the input line, the result and the
  // count of boxes.
  BeforeEquals beforeEquals() {
    return {fieldTextToBytes(w().field(controls::kInputLine).text),
            w().field(controls::kInputLine).text, w().field(controls::kResultField).text,
            w().errorBoxes().size()};
  }

  void checkEquals(const BeforeEquals& before) {
    // The engine is asked afresh about the line as it was, separately from what the form did with
    // it.
    const Evaluation ev = evaluate(before.line);
    ++tally_.evaluations[static_cast<int>(ev.outcome)];
    const std::string invariant = "the result after \"=\" is the engine's";
    // The engine may take only the start of the line, and the field is then expected to hold just
    // those bytes: for 10 bytes with a lineLength of 4, the first 4. Otherwise the field's own
    // units are compared, without a conversion to bytes and back.
    const std::u16string input = ev.lineLength != before.line.size()
                                     ? bytesToFieldText(before.line.substr(0, ev.lineLength))
                                     : before.input;
    // With any other outcome, an error among them, the result field must still show what it showed
    // before.
    const bool shows = ev.outcome == Outcome::kCleared || ev.outcome == Outcome::kShown ||
                       ev.outcome == Outcome::kEvaluated;
    const std::u16string result =
        shows ? bytesToFieldText(ev.resultText(before.line)) : before.result;
    const std::string line =
        "\"" + escapedBytes(before.line) + "\" (" + outcomeName(ev.outcome) + "): ";
    if (w().field(controls::kInputLine).text != input) {
      fail(invariant, line + "input line \"" + escaped(w().field(controls::kInputLine).text) +
                          "\", engine \"" + escaped(input) + "\"");
    }
    if (w().field(controls::kResultField).text != result) {
      fail(invariant, line + "result \"" + escaped(w().field(controls::kResultField).text) +
                          "\", engine \"" + escaped(result) + "\"");
    }
    // An exact count, where act() only sets an upper bound: an error that shows no box fails here,
    // and so does a box without an error.
    const std::size_t boxes = before.boxes + (ev.outcome == Outcome::kError ? 1 : 0);
    if (w().errorBoxes().size() != boxes) {
      fail(invariant,
           line + std::to_string(w().errorBoxes().size() - before.boxes) + " error boxes");
    }
    if (ev.outcome != Outcome::kError) return;
    // The box shows the engine's message, as tallyvon-eval reports it.
    std::string message;
    // The evaluation holds its error as an exception, so the message is had by throwing it again
    // and catching it.
    try {
      ev.rethrowIfError();
    } catch (const std::exception& error) {
      message = error.what();
    }
    const ErrorBox& box = w().errorBoxes().back();
    std::string shown;
    // The box breaks its text into lines to fit, so the lines are joined with nothing between them
    // before they are compared with the text as a whole.
    for (const std::string& part : box.lines) shown += part;
    if (shown != errorBoxText(message) || box.caption != w().applicationTitle()) {
      fail(invariant, line + "the error box says \"" + escapedBytes(shown) + "\", engine \"" +
                          escapedBytes(message) + "\"");
    }
  }

  // Whether the key, pressed now, runs "=".
  bool keyEvaluates(const NamedKey& key) {
    // An error box or an open menu takes the keys itself, so none of them reaches the form's
    // \"=\". Everything here reads the present focus and must run before the key is pressed.
    if (w().errorBoxUp() || w().openMenu()) return false;
    const std::string focused(w().focused());
    const KeyDecision decision = routeKey(key.virtualKey, key.modifiers, focusContextOf(focused));
    // The routing presses whichever button has the focus, so this is an evaluation only when that
    // button is \"=\".
    if (decision.route == KeyRoute::kPressButton) return focused == controls::kEquals;
    if (decision.route != KeyRoute::kPassOn) return false;
    const ControlDescription* control = findControl(focused);
    if (control == nullptr) return false;
    // These keys do their own work before any character is made of them: Tab moves the focus, the
    // menu key opens the menu, and Alt with F4 (three after F1) closes the window.
    if (key.virtualKey == vk::kTab && !key.modifiers.ctrl && !key.modifiers.alt) return false;
    if (key.virtualKey == vk::kApps || (key.modifiers.alt && key.virtualKey == vk::kF1 + 3)) {
      return false;
    }
    // Of the controls that are no edit field only the \"=\" button can evaluate, and at this point
    // only by Space.
    if (control->kind != ControlKind::kEdit) {
      return focused == controls::kEquals && key.virtualKey == vk::kSpace;
    }
    // Enter in a field with a character handler clicks "=".
    const std::optional<char32_t> c = typedCharacter(key.virtualKey, key.modifiers, key.character);
    return !control->event.empty() && c && isEvaluateCharacter(*c);
  }

  void pressKey(const std::string& name) {
    // A step can hold several keys, and one of them may have closed the window; those after it are
    // dropped without starting the program again.
    if (!isOpen()) return;
    const bool evaluates = keyEvaluates(namedKey(name));
    const BeforeEquals before = beforeEquals();
    // Allows the box without requiring it, because whether the line fails is found out only
    // afterwards, in checkEquals.
    if (evaluates) expectedBoxes_ = 1;
    act([&] { w().key(name); });
    if (evaluates && isOpen()) checkEquals(before);
  }

  void typeUnit(char16_t unit) {
    // ASCII goes through a key press, so that routing, buttons and Enter take part as they do for
    // a real keyboard. Other units arrive as text, one at a time, so a surrogate pair reaches the
    // field in two halves.
    if (unit < 0x80) {
      pressKey(std::string(1, static_cast<char>(unit)));
      return;
    }
    if (isOpen()) act([&] { w().type(std::u16string(1, unit)); });
  }

  void click(const Step& step) {
    // Nobody can click what is hidden or outside the client area, so the step then does nothing
    // and counts as passed.
    if (!canBeSeen(step.control)) return;
    const bool evaluates =
        step.control == controls::kEquals && !w().errorBoxUp() && !w().openMenu();
    const BeforeEquals before = beforeEquals();
    if (evaluates) expectedBoxes_ = 1;
    act([&] {
      if (step.action == Action::kDoubleClick) {
        w().doubleClick(step.control, static_cast<std::size_t>(step.a));
      } else {
        w().click(step.control, step.a < 0 ? std::nullopt : std::optional<int>(step.a));
      }
    });
    if (evaluates && isOpen()) checkEquals(before);
  }

  // Once round the window: Tab stops at every control that can be seen
  // and has a tab stop, and at nothing else.
  void tabAround() {
    const std::vector<std::string_view> chain = focusChain();
    std::set<std::string, std::less<>> visited;
    bool whole = true;
    // One press more than the chain has controls, so that a full round is made wherever the focus
    // was at the start.
    for (std::size_t i = 0; i <= chain.size() && isOpen(); ++i) {
      // Read before the press, because an error box or a menu takes the Tab itself. The round is
      // then incomplete, which is no failure, but the controls not reached cannot be held against
      // the form.
      const bool walks = !w().errorBoxUp() && !w().openMenu();
      pressKey("Tab");
      if (!walks || !isOpen()) {
        whole = false;
        continue;
      }
      ++tally_.tabWalks;
      const std::string focused(w().focused());
      if (focused.empty() || !canBeSeen(focused) || !w().control(focused).tabStop) {
        fail("Tab stops only at controls that can be seen", "Tab went to \"" + focused + "\"");
      }
      visited.insert(focused);
    }
    if (!whole || !isOpen()) return;
    for (const std::string_view name : chain) {
      if (canBeSeen(name) && w().control(name).tabStop && !visited.contains(name)) {
        fail("Tab stops at every control that can be seen",
             "Tab never went to " + std::string(name));
      }
    }
  }

  void perform(const Step& step) {
    std::error_code ignored;
    // The steps in this switch work on the file or start the program, so they must not start it by
    // themselves. The others fall through to the second switch.
    switch (step.action) {
      case Action::kStart:
        if (!isOpen()) start(step.a, step.b != 0);
        return;
      case Action::kWriteFile: {
        // What the last close saved is no longer in the file, so the next start has nothing to be
        // compared with. The same holds for the two cases below.
        if (!isOpen()) saved_.reset();
        // A folder may be standing at this path from an earlier step, and a file could not be
        // opened over it.
        fs::remove_all(path_, ignored);
        // Binary, so that the line ends and stray bytes arrive on disk exactly as drawn. The
        // stream is a temporary, so the file is closed by the end of the statement.
        std::ofstream(path_, std::ios::binary) << step.bytes;
        return;
      }
      case Action::kRemoveFile:
        if (!isOpen()) saved_.reset();
        fs::remove_all(path_, ignored);
        return;
      case Action::kFolderInPlace:
        if (!isOpen()) saved_.reset();
        fs::remove_all(path_, ignored);
        fs::create_directories(path_);
        return;
      default: break;
    }
    // A person who finds the program ended starts it again first.
    if (!isOpen()) start(pixelsPerInch_);
    switch (step.action) {
      case Action::kType:
        for (const char16_t unit : step.text) typeUnit(unit);
        break;
      case Action::kKeys: {
        // Splits at blanks, so \"Menu Down Return\" is three presses, each checked by itself.
        std::istringstream names(step.control);
        for (std::string name; names >> name;) pressKey(name);
        break;
      }
      case Action::kClick:
      case Action::kDoubleClick: click(step); break;
      case Action::kRightClick:
        if (canBeSeen(step.control)) act([&] { w().rightClick(step.control); });
        break;
      case Action::kMiddleClick:
        if (canBeSeen(step.control)) act([&] { w().middleClick(step.control); });
        break;
      case Action::kMenuItem:
        if (!canBeSeen(step.control)) break;
        // The right click and the choice are one action: error boxes are counted over both, and
        // the window is checked after the menu has closed again.
        act([&] {
          w().rightClick(step.control);
          w().clickMenuItem(step.item);
        });
        break;
      case Action::kCopyElsewhere: w().setClipboard(step.text); break;
      case Action::kResize: act([&] { w().resizeTo({step.a, step.b}); }); break;
      case Action::kMove: act([&] { w().moveFrameTo(step.a, step.b); }); break;
      case Action::kMaximize:
        act([&] { w().maximize({(step.a & 1) != 0, (step.a & 2) != 0}); });
        break;
      case Action::kOtherScreen:
        act([&] { w().moveToScreenOf(step.a); });
        // Kept for later starts that name no density of their own, and for the comparison of
        // widths after the next close.
        pixelsPerInch_ = step.a;
        break;
      case Action::kSwitchAway:
        // Checked only once the window is active again, when it must have a control with the
        // focus.
        act([&] {
          w().deactivate();
          w().activate();
        });
        break;
      case Action::kTabAround: tabAround(); break;
      case Action::kClose:
        // The window is disabled while the error box is up.
        if (!w().errorBoxUp()) act([&] { w().requestClose(); });
        break;
      case Action::kSessionEnds:
        // Set first, because the close happens inside the action below and closed() looks at the
        // flag.
        endingSession_ = true;
        act([&] { w().form().sessionEnding(); });
        break;
      default: break;
    }
  }

  // The rules that must hold after every step that leaves the window open. The simple agreements
  // between window and form come first, so a failure names the most basic rule that broke and not
  // a consequence of it.
  void checkWindow() {
    MemoryWindow& window = w();
    const TForm1& form = window.form();
    const WindowSize size = window.clientSize();
    if (size != form.clientSize()) {
      fail("the window and the form agree on the size",
           "window " + text(size) + ", form " + text(form.clientSize()));
    }
    const SizeLimitValues& limits = form.sizeLimits();
    if (window.publishedLimits() != limits) {
      fail("the window has the form's size limits", "");
    }
    // withinLimits returns the nearest allowed size, so a size that it changes was outside.
    if (withinLimits(size, limits) != size) {
      fail("the size is within the limits",
           text(size) + " outside " + std::to_string(limits.minWidth) + ".." +
               std::to_string(limits.maxWidth) + " x " + std::to_string(limits.minHeight) + ".." +
               std::to_string(limits.maxHeight));
    }
    // Worked out anew from the check marks and the scale, so a form that forgot to resize after a
    // view was switched on or off is found out.
    const ViewState view =
        viewState(form.isChecked(menu_items::kShowKeypad), form.isChecked(menu_items::kShowMemory),
                  form.scale(), form.isChecked(menu_items::kShowHistory));
    // The views fix the height exactly, while the width may be anything from their minimum
    // upwards.
    if (size.height != view.clientHeight || size.width < view.minWidth) {
      fail("the size fits the views", text(size) + " with the views' height " +
                                          std::to_string(view.clientHeight) + ", least width " +
                                          std::to_string(view.minWidth));
    }
    for (const MenuItemDescription& item : popupMenuItems()) {
      if (item.checkMark && window.menuChecked(item.name) != form.isChecked(item.name)) {
        fail("the menu shows the form's check marks", std::string(item.name));
      }
    }
    for (const std::string& name : vocabulary().controls) {
      if (window.control(name).bounds != form.bounds(name)) {
        fail("the window has the form's places",
             name + " " + text(window.control(name).bounds) + ", form " + text(form.bounds(name)));
      }
    }
    checkRows(kFormName);
    for (const ControlDescription& control : formControls()) {
      // A panel that is hidden or outside the client area is skipped, as its children may be left
      // in places that nobody sees.
      if (control.kind == ControlKind::kPanel && canBeSeen(control.name)) checkRows(control.name);
    }
    const std::string focused(window.focused());
    if (focused.empty()) fail("a control has the focus", "");
    if (!canBeSeen(focused)) {
      fail("the focus is on a control that can be seen", focused);
    }
  }

  // The controls of `container` that can be seen, row by row (by their
  // described top): no one overlaps its neighbour or leaves the container,
  // and no gap between them, or at either end, is wider than in the
  // description (kQuarterWidePanel one pixel more). A control that the description puts inside
  // another (the input line in its bevel) stays inside it, with no wider margins.
  void checkRows(std::string_view container) {
    const ScreenScale& scale = w().form().scale();
    const bool onForm = container == kFormName;
    // Only the width and height are used below: the children's places are relative to the
    // container, whatever its own place is.
    const Bounds box = onForm ? Bounds{0, 0, w().clientSize().width, w().clientSize().height}
                              : w().control(container).bounds;
    const int designWidth = onForm ? kFormClientWidth : findControl(container)->bounds.width;
    std::vector<const ControlDescription*> children;
    for (const ControlDescription& c : formControls()) {
      if (c.parent == container && c.kind != ControlKind::kPopupMenu && canBeSeen(c.name)) {
        children.push_back(&c);
      }
    }
    const std::string where = " in " + std::string(container);
    auto inside = [](const Bounds& inner, const Bounds& outer) {
      return inner.left >= outer.left && inner.top >= outer.top &&
             inner.left + inner.width <= outer.left + outer.width &&
             inner.top + inner.height <= outer.top + outer.height;
    };
    std::vector<const ControlDescription*> rowMembers;
    for (const ControlDescription* c : children) {
      const Bounds at = w().control(c->name).bounds;
      if (at.top < 0 || at.top + at.height > box.height) {
        fail("the layout's edges meet", std::string(c->name) + " " + text(at) + " leaves" + where);
      }
      // The frame is looked for in the description, not on the screen. An input line that has
      // slipped out of its bevel still has it as its frame, and so fails on the margins below.
      const auto frame = std::find_if(children.begin(), children.end(), [&](const auto* other) {
        return other != c && inside(c->bounds, other->bounds);
      });
      if (frame == children.end()) {
        rowMembers.push_back(c);
        continue;
      }
      const Bounds outer = w().control((*frame)->name).bounds;
      const int leftMargin = at.left - outer.left;
      const int rightMargin = outer.left + outer.width - at.left - at.width;
      // The margin as described sets the upper bound. A control described at left 10 in a frame
      // described at left 8 has 2, so on the screen its margin may be from 0 to toScreen(2).
      const int designLeft = c->bounds.left - (*frame)->bounds.left;
      const int designRight =
          (*frame)->bounds.left + (*frame)->bounds.width - c->bounds.left - c->bounds.width;
      if (leftMargin < 0 || rightMargin < 0 || leftMargin > scale.toScreen(designLeft) ||
          rightMargin > scale.toScreen(designRight)) {
        fail("the layout's edges meet", std::string(c->name) + " " + text(at) + " in its frame " +
                                            std::string((*frame)->name) + " " + text(outer));
      }
    }
    // Rows are told apart by the described top, which no rounding of the scale can split. Within a
    // row the order is that on the screen, because the gaps measured below are between real
    // neighbours.
    std::stable_sort(rowMembers.begin(), rowMembers.end(), [&](const auto* a, const auto* b) {
      if (a->bounds.top != b->bounds.top) return a->bounds.top < b->bounds.top;
      return w().control(a->name).bounds.left < w().control(b->name).bounds.left;
    });
    for (std::size_t first = 0; first < rowMembers.size();) {
      std::size_t end = first;
      while (end < rowMembers.size() &&
             rowMembers[end]->bounds.top == rowMembers[first]->bounds.top)
        ++end;
      // The right ends of the control before, on the screen and as described. Both start at 0, the
      // container's left edge, so the first gap is the left margin.
      int right = 0, designRight = 0;
      std::string before = "the left edge";
      for (std::size_t i = first; i < end; ++i) {
        const ControlDescription& c = *rowMembers[i];
        const Bounds at = w().control(c.name).bounds;
        const int gap = at.left - right;
        // Taken between the controls that can be seen: for one described at 100 after one that
        // ends at 96 it is 4. It is held at 0 where the description has them overlap, and then the
        // screen may show no gap at all.
        const int designGap = std::max(0, c.bounds.left - designRight);
        if (gap < 0 || gap > scale.toScreen(designGap)) {
          fail("the layout's edges meet", std::string(c.name) + " " + text(at) + " after " +
                                              before + where + ": a gap of " + std::to_string(gap));
        }
        right = at.left + at.width;
        designRight = c.bounds.left + c.bounds.width;
        before = std::string(c.name);
      }
      // After the loop `right` and `before` belong to the row's last control, so this is what is
      // left at the container's right edge. Below zero, the control sticks out.
      const int margin = box.width - right;
      const int designMargin = std::max(0, designWidth - designRight);
      const int truncated = before == kQuarterWidePanel ? 1 : 0;
      if (margin < 0 || margin > scale.toScreen(designMargin) + truncated) {
        fail("the layout's edges meet", before + " ends " + std::to_string(margin) +
                                            " before the right edge" + where + ", " +
                                            std::to_string(box.width) + " wide");
      }
      first = end;
      ++tally_.rowsChecked;
    }
  }

  fs::path path_;
  Tally& tally_;
  std::unique_ptr<MemoryWindow> window_;
  // The density of the last start or the last change of screen; a start forced by a step that
  // needs the window uses it again.
  int pixelsPerInch_ = kDesignPixelsPerInch;
  // The start read the file, or found none: the close writes every value.
  bool savedFully_ = true;
  // Set while the desktop session ends and cleared by closed(), so the close after it is compared
  // again.
  bool endingSession_ = false;
  int started_ = 0;
  // The error boxes that the action now running may show ("=" on a line
  // that fails).
  std::size_t expectedBoxes_ = 0;
  std::optional<Shown> saved_;  // what the last close saved, until the next start
};

}  // namespace

// One line of the report for a step, so each action must be worded here with the values that
// perform uses for it. Texts and file contents go through escaped, which keeps control characters
// from breaking the line.
std::string describe(const Step& step) {
  switch (step.action) {
    case Action::kType: return "type \"" + escaped(step.text) + "\"";
    case Action::kKeys: return "key " + step.control;
    case Action::kClick:
      return "click " + step.control + (step.a < 0 ? "" : "@" + std::to_string(step.a));
    case Action::kRightClick: return "right-click " + step.control;
    case Action::kMiddleClick: return "middle-click " + step.control;
    case Action::kDoubleClick:
      return "double-click " + step.control + " at character " + std::to_string(step.a);
    case Action::kMenuItem: return "right-click " + step.control + ", then menu item " + step.item;
    case Action::kCopyElsewhere: return "another program copies \"" + escaped(step.text) + "\"";
    case Action::kResize:
      return "drag the frame to a client size of " + text(WindowSize{step.a, step.b});
    case Action::kMove:
      return "move the frame to " + std::to_string(step.a) + "," + std::to_string(step.b);
    case Action::kMaximize:
      return std::string("maximise ") +
             (step.a == 3 ? "both ways" : (step.a == 1 ? "across" : "down"));
    case Action::kOtherScreen:
      return "drag the window onto a screen of " + std::to_string(step.a) + " pixels per inch";
    case Action::kSwitchAway: return "switch to another window and back";
    case Action::kTabAround: return "press Tab once for every control";
    case Action::kClose: return "close box";
    case Action::kSessionEnds: return "the desktop session ends";
    case Action::kStart:
      return "start the program again, at " + std::to_string(step.a) + " pixels per inch" +
             (step.b != 0 ? ", framed by the window manager only once shown" : "");
    case Action::kWriteFile:
      // handEditedFile puts this mark at the front of its UTF-16 files; without the decoding every
      // second byte would show as a NUL. The loop starts past the mark and leaves out an odd byte
      // at the end.
      if (step.bytes.starts_with("\xFF\xFE")) {
        std::u16string wide;
        for (std::size_t i = 2; i + 1 < step.bytes.size(); i += 2) {
          // The low byte comes first: 42 30 is 0x3042. The bytes are made unsigned before they are
          // combined, since a negative char would set all the higher bits.
          wide += static_cast<char16_t>(static_cast<unsigned char>(step.bytes[i]) |
                                        static_cast<unsigned char>(step.bytes[i + 1]) << 8);
        }
        return "edit the settings file by hand, in UTF-16: \"" + escaped(wide) + "\"";
      }
      return "edit the settings file by hand: \"" + escapedBytes(step.bytes) + "\"";
    case Action::kRemoveFile: return "delete the settings file";
    case Action::kFolderInPlace: return "make a folder where the settings file is";
  }
  return "?";
}

// The same seed and count give the same steps. `count` decides only where the sequence is cut, so
// the steps for 10 are the first 10 of those for 20.
std::vector<Step> randomSteps(std::uint64_t seed, std::size_t count) {
  Draw draw(seed);
  const Vocabulary& v = vocabulary();
  std::vector<Step> steps;
  steps.reserve(count);
  while (steps.size() < count) addRandomSteps(draw, v, steps);
  // The last draw may have added several steps at once and gone past the count. The cut may fall
  // between a close and its start, which does no harm, as a step that needs the window starts it.
  steps.resize(count);
  return steps;
}

// Plays the steps from a fresh start and returns the first failure, or nothing when all of them
// passed. `folder` is emptied first. `tally` may be null, and the counts are then dropped.
std::optional<Failure> runSteps(const std::vector<Step>& steps, const fs::path& folder,
                                Tally* tally) {
  Tally ignored;
  Runner runner(folder, tally != nullptr ? *tally : ignored);
  return runner.run(steps);
}

// Leaves out pieces of the sequence, halves at first and then ever smaller ones, and keeps each
// shorter sequence that breaks the same invariant. Only such sequences are kept, so the result
// still fails as long as the given one did. `tries` bounds the runs, each of which plays a whole
// candidate.
std::vector<Step> shortestFailing(std::vector<Step> steps, const Failure& failure,
                                  const fs::path& folder, int tries) {
  // Whether `candidate` fails the same way; it is then cut after the step
  // that fails.
  auto failsAlike = [&](std::vector<Step>& candidate) {
    if (tries-- <= 0) return false;
    const std::optional<Failure> seen = runSteps(candidate, folder);
    // The details may differ, since fewer steps lead to other numbers; the broken rule must be the
    // same, or the search would wander off to another failure.
    if (!seen || seen->invariant != failure.invariant) return false;
    // The failure's step is an index, so one more is the number of steps to keep.
    candidate.resize(std::min(candidate.size(), seen->step + 1));
    return true;
  };
  steps.resize(std::min(steps.size(), failure.step + 1));
  std::size_t parts = 2;
  while (steps.size() >= 2 && tries > 0) {
    // Rounded up, so it is never 0 and the pieces cover everything: 10 steps in 4 parts give
    // pieces of 3, 3, 3 and 1.
    const std::size_t chunk = (steps.size() + parts - 1) / parts;
    bool cut = false;
    for (std::size_t from = 0; from < steps.size(); from += chunk) {
      std::vector<Step> rest(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(from));
      rest.insert(rest.end(),
                  steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), from + chunk)),
                  steps.end());
      if (failsAlike(rest)) {
        steps = std::move(rest);
        // One piece is gone, so one part fewer keeps the remaining pieces at about the same size.
        // The pass then starts again from the front.
        parts = std::max<std::size_t>(parts - 1, 2);
        cut = true;
        break;
      }
    }
    if (cut) continue;
    // The pieces were single steps already and none could be spared, so further runs would repeat
    // the same candidates.
    if (parts >= steps.size()) break;
    parts = std::min(steps.size(), parts * 2);
  }
  return steps;
}

// Numbers the steps from 1, with 0 for the start that run() makes before them, and so adds one to
// the failure's index. The replay line gives the seed and the full step count, because the
// shortened sequence comes from no seed and can be had only by running the original and cutting it
// down again.
std::string report(std::uint64_t seed, std::size_t stepCount, const Failure& failure,
                   const std::vector<Step>& shortest, const Failure& shortestFailure) {
  std::ostringstream out;
  out << "A random sequence of " << stepCount << " steps, seed " << seed << ", failed after step "
      << failure.step + 1 << ": " << failure.invariant << ": " << failure.detail << "\n"
      << "Cut down to " << shortest.size() << " steps, it fails with: " << shortestFailure.invariant
      << ": " << shortestFailure.detail << "\n"
      << "(A step that needs the window starts the program again once it has ended.)\n"
      << "  0. start with no settings file, at 96 pixels per inch\n";
  for (std::size_t i = 0; i < shortest.size(); ++i) {
    out << "  " << i + 1 << ". " << describe(shortest[i]) << "\n";
  }
  out << "Replay: TALLYVON_SEQUENCE_SEED=" << seed << " TALLYVON_SEQUENCE_STEPS=" << stepCount
      << " TALLYVON_SEQUENCE_RUNS=1 tests/window/tallyvon_layout_tests"
      << " --gtest_filter='RandomSequence.*'\n";
  return out.str();
}

}  // namespace tallyvon::sequence
