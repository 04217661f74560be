#include "engine/commands.h"

#include "common/utf8.h"
#include "engine/decimal_separator.h"
#include "engine/evaluation.h"

namespace tallyvon {

std::string keyText(Key key) {
  switch (key) {
    case Key::k0: return "0";
    case Key::k1: return "1";
    case Key::k2: return "2";
    case Key::k3: return "3";
    case Key::k4: return "4";
    case Key::k5: return "5";
    case Key::k6: return "6";
    case Key::k7: return "7";
    case Key::k8: return "8";
    case Key::k9: return "9";
    case Key::k00: return "00";
    // The separator that the conversions read now: a "." would make every
    // number text of a comma locale fail its conversion.
    case Key::kDot: return std::string(1, decimalSeparator());
    case Key::kPlus: return "+";
    case Key::kMinus: return "-";
    case Key::kTimes: return "*";
    case Key::kDivide: return "/";
  }
  return "";
}

void pressKey(CalculatorTexts& texts, Key key) {
  texts.input += keyText(key);
  texts.written |= kInputWritten;
}

std::string withoutLastCharacter(std::string_view text) {
  if (text.empty()) return std::string();
  // The window shows each byte of invalid UTF-8 as a character of its own,
  // so one such byte goes per press, also from a cut-short sequence.
  const Utf8Character last = lastUtf8Character(text);
  return std::string(text.substr(0, text.size() - (last.valid ? last.length : 1)));
}

void pressBack(CalculatorTexts& texts) {
  texts.input = withoutLastCharacter(texts.input);
  texts.written |= kInputWritten;
}

void pressCrear(CalculatorTexts& texts) {
  texts.input.clear();
  texts.result.clear();
  texts.written |= kInputWritten | kResultWritten;
}

void pressEquals(CalculatorTexts& texts, int resultFieldWidth) {
  const Evaluation ev = evaluate(texts.input);
  if (ev.lineLength != texts.input.size()) {
    texts.input.resize(ev.lineLength);
    texts.written |= kInputWritten;
  }
  switch (ev.outcome) {
    case Outcome::kCleared:
    case Outcome::kShown:
      texts.result = ev.resultText(texts.input);
      texts.written |= kResultWritten;
      break;
    case Outcome::kEvaluated:
      texts.resultMaxLength = resultMaxLength(resultFieldWidth);
      texts.result = ev.valueText;
      texts.written |= kResultWritten;
      break;
    case Outcome::kRejected: break;
    case Outcome::kError: ev.rethrowIfError();
  }
}

void storeMemory(CalculatorTexts& texts, int slot) {
  texts.memory.at(slot) = texts.result;
  texts.written |= memoryWritten(slot);
}

void recallMemory(CalculatorTexts& texts, int slot) {
  texts.input += texts.memory.at(slot);
  texts.written |= kInputWritten;
}

void clearMemory(CalculatorTexts& texts, int slot) {
  texts.memory.at(slot).clear();
  texts.written |= memoryWritten(slot);
}

}  // namespace tallyvon
