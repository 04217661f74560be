/*
 * Answers what an edit field does on typing, a double-click, the copy key, a mouse press or a
 * focus change. The functions keep no state and touch no field. A control's name is first turned
 * into a role or a kind, and that value goes into the other rules.
 */
#include "window/form/edit_field_rules.h"

#include "window/form/control_names.h"
#include "window/form/form_description.h"

namespace tallyvon {

namespace {

bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

}  // namespace

std::optional<FieldRole> fieldRoleOf(std::string_view controlName) {
  if (controlName == controls::kInputLine) return FieldRole::kInputLine;
  if (controlName == controls::kResultField) return FieldRole::kResultField;
  for (const MemorySlotDescription& row : memorySlots()) {
    if (controlName == row.slot) return FieldRole::kMemorySlot;
  }
  return std::nullopt;
}

bool exceedsTypingLimit(int limit, std::size_t textLength, std::size_t selectedLength,
                        std::size_t typedLength) {
  // The selection is subtracted before the typed units are added, so the unsigned arithmetic
  // cannot wrap while the selection lies within the text. Testing limit > 0 first keeps a negative
  // limit from being cast to a huge one.
  return limit > 0 && textLength - selectedLength + typedLength > static_cast<std::size_t>(limit);
}

TextRange doubleClickSelection(std::u16string_view text, std::size_t position) {
  const std::size_t size = text.size();
  if (position > size) position = size;
  if (size == 0) return {0, 0};
  // The character that the run is built around.
  std::size_t at = position;
  if (at == size || isBlank(text[at])) {
    if (at > 0 && !isBlank(text[at - 1])) {
      at = at - 1;
    } else if (at == size) {
      // Only a text that ends in a blank gets here. Stepping back makes text[at] a valid index and
      // selects the trailing run: u"1  " at 3 gives [1, 3).
      at = size - 1;
    }
  }
  const bool blank = isBlank(text[at]);
  std::size_t start = at;
  while (start > 0 && isBlank(text[start - 1]) == blank) --start;
  std::size_t end = at + 1;
  while (end < size && isBlank(text[end]) == blank) ++end;
  return {start, end};
}

CopyKeyAction copyKeyAction(FieldRole role, bool hasSelection, bool textEmpty) {
  if (hasSelection) return CopyKeyAction::kSelection;
  if (role == FieldRole::kResultField && !textEmpty) return CopyKeyAction::kWholeText;
  return CopyKeyAction::kNothing;
}

bool showsWrittenTextFromStart(FieldRole role) { return role != FieldRole::kInputLine; }

bool showsStartAfterFocusLoss(FieldRole role, FocusLoss loss) {
  return role != FieldRole::kInputLine && loss == FocusLoss::kToAnotherControl;
}

bool pressMovesFocus(PressedButton button, PressedControl control) {
  if (button == PressedButton::kLeft) return true;
  return button == PressedButton::kRight && control == PressedControl::kEdit;
}

std::optional<PressedControl> pressedControlOf(std::string_view controlName) {
  const ControlDescription* control = findControl(controlName);
  if (control == nullptr) return std::nullopt;
  switch (control->kind) {
    case ControlKind::kEdit: return PressedControl::kEdit;
    case ControlKind::kButton: return PressedControl::kButton;
    // Panels, the bevel, the history list and the popup menu all end here.
    default: return PressedControl::kOther;
  }
}

}  // namespace tallyvon
