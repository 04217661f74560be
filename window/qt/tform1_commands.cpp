// The calculator's commands on the window's five texts: the keypad, the
// editing keys, "=", Enter and the memory buttons.

#include <QPushButton>

#include "window/form/command_texts.h"
#include "window/qt/byte_text.h"
#include "window/qt/line_edit.h"
#include "window/qt/tform1.h"

namespace tallyvon {

// Takes the five edits as one snapshot of byte strings. The memory texts go in as s1, s2, s3 at
// indexes 0, 1, 2, and writeTexts relies on the same order.
CalculatorTexts TForm1::readTexts() const {
  CalculatorTexts texts;
  texts.input = shownTextToBytes(e1->text());
  texts.result = shownTextToBytes(l1->text());
  texts.memory = {shownTextToBytes(s1->text()), shownTextToBytes(s2->text()),
                  shownTextToBytes(s3->text())};
  return texts;
}

// Goes by the marks that the command left in `texts`, not by comparing the texts with the edits.
void TForm1::writeTexts(const CalculatorTexts& texts) {
  // Only what the command wrote: a text it left alone keeps its caret.
  auto write = [&texts](unsigned text, LineEdit* edit, const std::string& value) {
    if (texts.wrote(text)) edit->writeText(bytesToShownText(value));
  };
  write(kInputWritten, e1, texts.input);
  // The limit goes in ahead of the text, so the result arrives under the limit that came with it.
  // Without a value the field keeps the limit it has.
  if (texts.resultMaxLength) l1->setTypingLimit(*texts.resultMaxLength);
  write(kResultWritten, l1, texts.result);
  write(memoryWritten(0), s1, texts.memory[0]);
  write(memoryWritten(1), s2, texts.memory[1]);
  write(memoryWritten(2), s3, texts.memory[2]);
}

// The definition stands in this source file, so a call from another source file would not link.
template <class Command>
void TForm1::runCommand(Command&& command) {
  // Reading and writing are handed over as callbacks, so the order of read, command and write back
  // is decided in runCommandOnTexts.
  runCommandOnTexts([this] { return readTexts(); }, command,
                    [this](const CalculatorTexts& texts) { writeTexts(texts); });
}

void TForm1::pressKeypadKey(Key key) {
  runCommand([key](CalculatorTexts& texts) { pressKey(texts, key); });
}

void TForm1::bAnsClick(QObject*) {
  // The width of l1 is read at the press, because the layout changes with the window.
  runCommand([this](CalculatorTexts& texts) { pressEquals(texts, l1->width()); });
}
void TForm1::bCrearClick(QObject*) {
  runCommand([](CalculatorTexts& t) { pressCrear(t); });
}
void TForm1::bBackClick(QObject*) {
  runCommand([](CalculatorTexts& t) { pressBack(t); });
}
void TForm1::bbPlusClick(QObject*) { pressKeypadKey(Key::kPlus); }
void TForm1::bbMinuClick(QObject*) { pressKeypadKey(Key::kMinus); }
void TForm1::bbMaltClick(QObject*) { pressKeypadKey(Key::kTimes); }
void TForm1::bbDiviClick(QObject*) { pressKeypadKey(Key::kDivide); }
void TForm1::bbDotClick(QObject*) { pressKeypadKey(Key::kDot); }
void TForm1::bb1Click(QObject*) { pressKeypadKey(Key::k1); }
void TForm1::bb2Click(QObject*) { pressKeypadKey(Key::k2); }
void TForm1::bb3Click(QObject*) { pressKeypadKey(Key::k3); }
void TForm1::bb4Click(QObject*) { pressKeypadKey(Key::k4); }
void TForm1::bb5Click(QObject*) { pressKeypadKey(Key::k5); }
void TForm1::bb6Click(QObject*) { pressKeypadKey(Key::k6); }
void TForm1::bb7Click(QObject*) { pressKeypadKey(Key::k7); }
void TForm1::bb8Click(QObject*) { pressKeypadKey(Key::k8); }
void TForm1::bb9Click(QObject*) { pressKeypadKey(Key::k9); }
void TForm1::bb0Click(QObject*) { pressKeypadKey(Key::k0); }
void TForm1::bb00Click(QObject*) { pressKeypadKey(Key::k00); }

// Slots count from 0 while the button names count from 1: bs1a stores into memory[0], which
// writeTexts shows in s1, and bs3a into memory[2], shown in s3.
void TForm1::bs1aClick(QObject*) {
  runCommand([](CalculatorTexts& t) { storeMemory(t, 0); });
}
void TForm1::bs1bClick(QObject*) {
  runCommand([](CalculatorTexts& t) { recallMemory(t, 0); });
}
void TForm1::bs1cClick(QObject*) {
  runCommand([](CalculatorTexts& t) { clearMemory(t, 0); });
}
void TForm1::bs2aClick(QObject*) {
  runCommand([](CalculatorTexts& t) { storeMemory(t, 1); });
}
void TForm1::bs2bClick(QObject*) {
  runCommand([](CalculatorTexts& t) { recallMemory(t, 1); });
}
void TForm1::bs2cClick(QObject*) {
  runCommand([](CalculatorTexts& t) { clearMemory(t, 1); });
}
void TForm1::bs3aClick(QObject*) {
  runCommand([](CalculatorTexts& t) { storeMemory(t, 2); });
}
void TForm1::bs3bClick(QObject*) {
  runCommand([](CalculatorTexts& t) { recallMemory(t, 2); });
}
void TForm1::bs3cClick(QObject*) {
  runCommand([](CalculatorTexts& t) { clearMemory(t, 2); });
}

// The key is read and left as it is. Going through click() means that "=" takes the same path as a
// mouse click, and that a disabled button ignores it.
void TForm1::e1KeyPress(QObject*, char32_t& key) {
  // A click of "=", as if by the mouse; it works while the keypad is hidden.
  if (isEvaluateCharacter(key)) bAns->click();
}

}  // namespace tallyvon
