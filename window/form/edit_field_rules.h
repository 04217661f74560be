#pragma once
// What the window's edit fields do with the mouse, the copy key and the
// focus, decided without a window toolkit: the Qt fields apply these rules,
// and a native window can apply the same ones.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tallyvon {

// The three kinds of edit field in the window.
enum class FieldRole {
  kInputLine,    // e1: the user types the line here
  kResultField,  // l1: read-only, the evaluation writes it
  kMemorySlot,   // s1, s2, s3
};

// "e1" -> kInputLine;  "l1" -> kResultField;  "s2" -> kMemorySlot;
// "bAns" -> nullopt
std::optional<FieldRole> fieldRoleOf(std::string_view controlName);

// A range of UTF-16 units, [start, end).
struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const TextRange&) const = default;
};

// What a double-click selects: the whole run of non-blank characters (a
// blank is a space or a tab) at `position`, the caret position nearest to
// the click. A number such as "-1.5E-7" is one run, so it is copied whole.
// The character after `position` decides when it is not blank, else the one
// before it; between two blanks the run of blanks is selected.
// (u"0.666666666666667", 5) -> [0, 17);  (u"12 34", 2) -> [0, 2);
// (u"12 34", 3) -> [3, 5);  (u"1  2", 2) -> [1, 3);  (u"", 0) -> [0, 0)
TextRange doubleClickSelection(std::u16string_view text, std::size_t position);

// What the copy key (Ctrl+C, Ctrl+Insert) copies.
enum class CopyKeyAction {
  kSelection,  // the selected text, as every edit does
  kWholeText,  // the field's whole text
  kNothing,    // the clipboard keeps what it had
};

// In the result field with nothing selected the whole result is copied, as
// users of desktop calculators expect; elsewhere only a selection is.
// (kResultField, no selection, "0.5") -> kWholeText;
// (kResultField, no selection, "") -> kNothing;
// (kMemorySlot, no selection, "0.5") -> kNothing;  (any, selection) -> kSelection
CopyKeyAction copyKeyAction(FieldRole role, bool hasSelection, bool textEmpty);

// Whether typing `typedLength` units in place of the selection would take
// the field's text past its typing limit `limit` (0: no limit); such a
// character is not taken. Lengths are in UTF-16 units.
// (3, text 2, selected 0, typed 1) -> false;  (3, 3, 0, 1) -> true;
// (3, 3, 1, 1) -> false;  (0, 500, 0, 1) -> false
bool exceedsTypingLimit(int limit, std::size_t textLength, std::size_t selectedLength,
                        std::size_t typedLength);

// Whether a text that the program writes into the field is shown from its
// first character. The toolkit puts the caret at the end of a new text and
// scrolls there, so a result longer than the field would show its last
// digits and read as another number ("566666667" for 0.666666666666667).
// The input line keeps its caret at the end, where typing goes on.
bool showsWrittenTextFromStart(FieldRole role);

// Why a field lost the keyboard focus.
enum class FocusLoss {
  kToAnotherControl,   // a click, Tab, a shortcut: the window's focus moved
  kWindowDeactivated,  // another window became active; the field keeps the
                       // window's focus and gets it back
  kPopupOpened,        // a menu opened over it and gives the focus back
};

// Whether the field scrolls back to show its text from the start when it
// loses the focus: the result field and the memory slots do when the focus
// moves to another control, so that they read as numbers again. A field
// whose window merely went to the back, or under its own menu, keeps its
// caret where the user left it.
bool showsStartAfterFocusLoss(FieldRole role, FocusLoss loss);

enum class PressedButton { kLeft, kRight, kMiddle, kOther };
enum class PressedControl { kEdit, kButton, kOther };

// The kind of a control of the form description; nullopt for a name the
// description does not have. "e1" -> kEdit; "bb7" -> kButton; "p1" -> kOther
std::optional<PressedControl> pressedControlOf(std::string_view controlName);

// Whether a mouse press gives the keyboard focus to the control under it.
// The left button does. The right button does on an edit field, as the
// platform's edit does before it opens its menu, but not on a button: a
// right-click on a key opens the popup menu, and the focus stays where the
// user was typing. The middle button pastes into a field and moves no focus.
// (kLeft, kButton) -> true;  (kRight, kEdit) -> true;
// (kRight, kButton) -> false;  (kMiddle, kEdit) -> false
bool pressMovesFocus(PressedButton button, PressedControl control);

}  // namespace tallyvon
