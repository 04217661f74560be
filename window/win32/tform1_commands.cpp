// The calculator's commands on the window's five texts: the keypad, the
// editing keys, "=", Enter and the memory buttons.

#include "win32/memory_text_windows.h"
#include "window/form/command_texts.h"
#include "window/form/edit_field_rules.h"
#include "window/form/field_bytes.h"
#include "window/win32/edit_text.h"
#include "window/win32/tform1.h"

namespace tallyvon::win32 {

CalculatorTexts TForm1::readTexts() const {
  CalculatorTexts texts;
  texts.input = fieldTextToBytes(fieldText(e1));
  texts.result = fieldTextToBytes(fieldText(l1));
  texts.memory = {fieldTextToBytes(fieldText(s1)), fieldTextToBytes(fieldText(s2)),
                  fieldTextToBytes(fieldText(s3))};
  return texts;
}

void TForm1::writeField(HWND field, const std::u16string& text) {
  // The same text again keeps the caret and the selection where they are.
  if (fieldText(field) != text) setFieldText(field, text);
  const std::optional<FieldRole> role = fieldRoleOf(nameOf(field));
  if (role && showsWrittenTextFromStart(*role)) {
    SendMessageW(field, EM_SETSEL, 0, 0);
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
  } else {
    // The input line keeps its caret at the end, where typing goes on.
    const int end = GetWindowTextLengthW(field);
    SendMessageW(field, EM_SETSEL, end, end);
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
  }
}

void TForm1::writeTexts(const CalculatorTexts& texts) {
  // Only what the command wrote: a text it left alone keeps its caret.
  if (texts.wrote(kInputWritten)) writeField(e1, bytesToFieldText(texts.input));
  // A limit on typing only: the program's own writes are whole.
  if (texts.resultMaxLength) SendMessageW(l1, EM_SETLIMITTEXT, *texts.resultMaxLength, 0);
  if (texts.wrote(kResultWritten)) writeField(l1, bytesToFieldText(texts.result));
  HWND const slots[] = {s1, s2, s3};
  for (int slot = 0; slot < kMemorySlots; ++slot) {
    if (!texts.wrote(memoryWritten(slot))) continue;
    memoryBytes_[slot] = texts.memory[slot];
    writeField(slots[slot], memoryTextForWindow(texts.memory[slot]));
  }
}

template <class Command>
void TForm1::runCommand(Command&& command) {
  runCommandOnTexts([this] { return readTexts(); }, command,
                    [this](const CalculatorTexts& texts) { writeTexts(texts); });
}

void TForm1::pressKeypadKey(Key key) {
  runCommand([key](CalculatorTexts& texts) { pressKey(texts, key); });
}

void TForm1::bAnsClick(HWND) {
  // The result field's width as the description measures it, so that a
  // result has as many digits on every screen.
  const int width = controls_.at("l1").bounds.width;
  runCommand([width](CalculatorTexts& texts) { pressEquals(texts, width); });
}
void TForm1::bCrearClick(HWND) {
  runCommand([](CalculatorTexts& t) { pressCrear(t); });
}
void TForm1::bBackClick(HWND) {
  runCommand([](CalculatorTexts& t) { pressBack(t); });
}
void TForm1::bbPlusClick(HWND) { pressKeypadKey(Key::kPlus); }
void TForm1::bbMinuClick(HWND) { pressKeypadKey(Key::kMinus); }
void TForm1::bbMaltClick(HWND) { pressKeypadKey(Key::kTimes); }
void TForm1::bbDiviClick(HWND) { pressKeypadKey(Key::kDivide); }
void TForm1::bbDotClick(HWND) { pressKeypadKey(Key::kDot); }
void TForm1::bb1Click(HWND) { pressKeypadKey(Key::k1); }
void TForm1::bb2Click(HWND) { pressKeypadKey(Key::k2); }
void TForm1::bb3Click(HWND) { pressKeypadKey(Key::k3); }
void TForm1::bb4Click(HWND) { pressKeypadKey(Key::k4); }
void TForm1::bb5Click(HWND) { pressKeypadKey(Key::k5); }
void TForm1::bb6Click(HWND) { pressKeypadKey(Key::k6); }
void TForm1::bb7Click(HWND) { pressKeypadKey(Key::k7); }
void TForm1::bb8Click(HWND) { pressKeypadKey(Key::k8); }
void TForm1::bb9Click(HWND) { pressKeypadKey(Key::k9); }
void TForm1::bb0Click(HWND) { pressKeypadKey(Key::k0); }
void TForm1::bb00Click(HWND) { pressKeypadKey(Key::k00); }

void TForm1::bs1aClick(HWND) {
  runCommand([](CalculatorTexts& t) { storeMemory(t, 0); });
}
void TForm1::bs1bClick(HWND) {
  runCommand([](CalculatorTexts& t) { recallMemory(t, 0); });
}
void TForm1::bs1cClick(HWND) {
  runCommand([](CalculatorTexts& t) { clearMemory(t, 0); });
}
void TForm1::bs2aClick(HWND) {
  runCommand([](CalculatorTexts& t) { storeMemory(t, 1); });
}
void TForm1::bs2bClick(HWND) {
  runCommand([](CalculatorTexts& t) { recallMemory(t, 1); });
}
void TForm1::bs2cClick(HWND) {
  runCommand([](CalculatorTexts& t) { clearMemory(t, 1); });
}
void TForm1::bs3aClick(HWND) {
  runCommand([](CalculatorTexts& t) { storeMemory(t, 2); });
}
void TForm1::bs3bClick(HWND) {
  runCommand([](CalculatorTexts& t) { recallMemory(t, 2); });
}
void TForm1::bs3cClick(HWND) {
  runCommand([](CalculatorTexts& t) { clearMemory(t, 2); });
}

void TForm1::e1KeyPress(HWND, wchar_t& key) {
  // A click of "=", as if by the mouse; it works while the keypad is hidden.
  if (isEvaluateCharacter(key)) clickControl("bAns");
}

}  // namespace tallyvon::win32
