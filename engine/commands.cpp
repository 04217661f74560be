#include "engine/commands.h"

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
  auto isContinuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  auto sequenceLength = [](unsigned char lead) -> std::size_t {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;  // a continuation byte or an invalid lead
  };
  // Step back over at most three continuation bytes to a lead byte; if the
  // lead's sequence ends exactly at the end, the whole character goes.
  std::size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 && isContinuation(text[start])) --start;
  if (sequenceLength(static_cast<unsigned char>(text[start])) == text.size() - start) {
    return std::string(text.substr(0, start));
  }
  return std::string(text.substr(0, text.size() - 1));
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
  Evaluation ev = evaluate(texts.input);
  if (ev.lineShortened) {
    texts.input = std::move(ev.line);
    texts.written |= kInputWritten;
  }
  switch (ev.outcome) {
    case Outcome::kCleared:
    case Outcome::kShown:
      texts.result = std::move(ev.result);
      texts.written |= kResultWritten;
      break;
    case Outcome::kEvaluated:
      texts.resultMaxLength = resultMaxLength(resultFieldWidth);
      texts.result = std::move(ev.result);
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
