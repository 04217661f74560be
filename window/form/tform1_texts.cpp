// The five texts: read from the host's fields as bytes for a command and
// written back whole; the memory slots' bytes kept as they came; and the
// edit fields' own rules for the copy key, a double-click and the focus.

#include <algorithm>
#include <tuple>

#include "window/form/command_texts.h"
#include "window/form/control_names.h"
#include "window/form/field_bytes.h"
#include "window/form/tform1.h"

namespace tallyvon {

static_assert(std::tuple_size_v<decltype(WindowSettings::memory)> == kMemorySlots,
              "the settings file keeps a text for each memory slot");

void TForm1::onTexts(const std::function<void(CalculatorTexts&)>& command) {
  runCommandOnTexts([this] { return readTexts(); }, command,
                    [this](const CalculatorTexts& texts) { writeTexts(texts); });
}

std::string_view TForm1::slotName(int slot) const {
  return memorySlots()[static_cast<std::size_t>(slot)].slot;
}

std::u16string TForm1::memoryTextShown(const std::string& bytes) const {
  return ansiDecoder_ ? memoryTextForDisplay(bytes, ansiDecoder_) : bytesToFieldText(bytes);
}

std::string TForm1::memoryTextToSaveOf(int slot) const {
  const std::u16string shown = host_.fieldText(slotName(slot));
  const std::string& original = memoryBytes_[static_cast<std::size_t>(slot)];
  return ansiDecoder_ ? memoryTextToSave(original, shown, ansiDecoder_) : fieldTextToBytes(shown);
}

CalculatorTexts TForm1::readTexts() const {
  CalculatorTexts texts;
  texts.input = fieldTextToBytes(host_.fieldText(controls::kInputLine));
  texts.result = fieldTextToBytes(host_.fieldText(controls::kResultField));
  // A slot's text as it shows, in the bytes the input line holds it in:
  // "∧" puts into the input line what the slot shows, whatever code page
  // the file's bytes were in.
  for (int slot = 0; slot < kMemorySlots; ++slot) {
    texts.memory[static_cast<std::size_t>(slot)] =
        fieldTextToBytes(host_.fieldText(slotName(slot)));
  }
  return texts;
}

void TForm1::writeField(std::string_view edit, const std::u16string& text) {
  host_.setFieldText(edit, text);
  // The toolkits put the caret at the end of a new text; a result longer
  // than its field would then show its last digits and read as another
  // number. The input line keeps its caret at the end, where typing goes on.
  const std::optional<FieldRole> role = fieldRoleOf(edit);
  const std::size_t caret = role && showsWrittenTextFromStart(*role) ? 0 : text.size();
  host_.selectText(edit, {caret, caret});
}

void TForm1::writeTexts(const CalculatorTexts& texts) {
  // Only what the command wrote: a text it left alone keeps its caret.
  if (texts.wrote(kInputWritten)) writeField(controls::kInputLine, bytesToFieldText(texts.input));
  // A limit on typing only: the program's own writes are whole.
  if (texts.resultMaxLength) host_.setTypingLimit(controls::kResultField, *texts.resultMaxLength);
  if (texts.wrote(kResultWritten))
    writeField(controls::kResultField, bytesToFieldText(texts.result));
  for (int slot = 0; slot < kMemorySlots; ++slot) {
    if (texts.wrote(memoryWritten(slot))) writeMemoryText(slot, texts.memory[slot]);
  }
}

void TForm1::setMemoryText(int slot, const std::string& bytes) {
  memoryBytes_[static_cast<std::size_t>(slot)] = bytes;
  writeField(slotName(slot), memoryTextShown(bytes));
}

void TForm1::writeMemoryText(int slot, const std::string& bytes) {
  const std::u16string text = bytesToFieldText(bytes);
  // The text the slot came with, stored again, keeps the bytes it came with.
  std::string& kept = memoryBytes_[static_cast<std::size_t>(slot)];
  if (memoryTextShown(kept) != text) kept = bytes;
  writeField(slotName(slot), text);
}

bool TForm1::copyKey(std::string_view edit, bool hasSelection) {
  const std::optional<FieldRole> role = fieldRoleOf(edit);
  if (!role) return false;
  const std::u16string text = host_.fieldText(edit);
  switch (copyKeyAction(*role, hasSelection, text.empty())) {
    case CopyKeyAction::kSelection: return false;
    case CopyKeyAction::kWholeText: host_.copyToClipboard(text); return true;
    case CopyKeyAction::kNothing: return true;
  }
  return false;
}

void TForm1::doubleClicked(std::string_view edit, std::size_t position) {
  if (!fieldRoleOf(edit)) return;
  const std::u16string text = host_.fieldText(edit);
  host_.selectText(edit, doubleClickSelection(text, std::min(position, text.size())));
}

void TForm1::focusLost(std::string_view edit, FocusLoss loss) {
  const std::optional<FieldRole> role = fieldRoleOf(edit);
  if (role && showsStartAfterFocusLoss(*role, loss)) host_.selectText(edit, {0, 0});
}

}  // namespace tallyvon
