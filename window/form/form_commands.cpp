/*
 * Finds the function that runs a handler, given the handler's name. findHandler searches a fixed
 * table first, then asks the form description whether the name is bound to a memory row's button.
 * The functions keep no state: each acts through the FormCommands it receives, and those that
 * change the calculator's texts hand a command to onTexts.
 */
#include "window/form/form_commands.h"

#include <array>
#include <utility>

#include "window/form/control_names.h"
#include "window/form/form_description.h"

namespace tallyvon {

namespace {

struct HandlerRow {
  std::string_view name;
  Handler handler;
};

// The key is a template argument because Handler is a plain function pointer: a lambda that
// captured the key could not be converted to one.
template <Key key>
void appendKey(FormCommands& form, const HandlerEvent&) {
  form.onTexts([](CalculatorTexts& texts) { pressKey(texts, key); });
}

template <ViewOption option>
void switchView(FormCommands& form, const HandlerEvent&) {
  form.switchView(option);
}

// clang-format off
constexpr std::array kHandlers = std::to_array<HandlerRow>({
    {handlers::kEqualsClick, [](FormCommands& form, const HandlerEvent&) {
       // `evaluated` is copied after pressEquals, so the history entry holds the result too. It is
       // captured by reference and read right after the call, so onTexts has to run the command
       // before it returns.
       const int width = form.resultFieldWidth();
       CalculatorTexts evaluated;
       form.onTexts([width, &evaluated](CalculatorTexts& texts) {
         pressEquals(texts, width);
         evaluated = texts;
       });
       // Reached only when "=" gave no error.
       form.addToHistory(evaluated);
       // Only once the field shows it; an error is told by its box.
       form.announceResult();
     }},
    {handlers::kClearAllClick,
     [](FormCommands& form, const HandlerEvent&) { form.onTexts(pressCrear); }},
    {handlers::kBackClick,
     [](FormCommands& form, const HandlerEvent&) { form.onTexts(pressBack); }},
    {handlers::kPlusClick, appendKey<Key::kPlus>},
    {handlers::kMinusClick, appendKey<Key::kMinus>},
    {handlers::kTimesClick, appendKey<Key::kTimes>},
    {handlers::kDivideClick, appendKey<Key::kDivide>},
    {handlers::kDotClick, appendKey<Key::kDot>},
    {handlers::kDigit1Click, appendKey<Key::k1>},
    {handlers::kDigit2Click, appendKey<Key::k2>},
    {handlers::kDigit3Click, appendKey<Key::k3>},
    {handlers::kDigit4Click, appendKey<Key::k4>},
    {handlers::kDigit5Click, appendKey<Key::k5>},
    {handlers::kDigit6Click, appendKey<Key::k6>},
    {handlers::kDigit7Click, appendKey<Key::k7>},
    {handlers::kDigit8Click, appendKey<Key::k8>},
    {handlers::kDigit9Click, appendKey<Key::k9>},
    {handlers::kDigit0Click, appendKey<Key::k0>},
    {handlers::kDoubleZeroClick, appendKey<Key::k00>},
    {handlers::kStayOnTopClick, switchView<ViewOption::kStayOnTop>},
    {handlers::kShowKeypadClick, switchView<ViewOption::kKeypad>},
    {handlers::kShowMemoryClick, switchView<ViewOption::kMemory>},
    {handlers::kShowHistoryClick, switchView<ViewOption::kHistory>},
    {handlers::kCopyHistoryClick,
     [](FormCommands& form, const HandlerEvent&) { form.copyWholeHistory(); }},
    {handlers::kClearHistoryClick,
     [](FormCommands& form, const HandlerEvent&) { form.clearHistory(); }},
    {handlers::kCloseClick, [](FormCommands& form, const HandlerEvent&) { form.close(); }},
    // A click of "=", as if by the mouse; it works while the keypad is
    // hidden. The character goes on to the field unchanged.
    {handlers::kInputKeyPress, [](FormCommands& form, const HandlerEvent& event) {
       if (isEvaluateCharacter(event.character)) form.click(controls::kEquals);
     }},
});
// clang-format on

// The memory row whose `button` (store, recall or clear) the description
// binds to `handler`, or -1.
using MemoryButton = std::string_view MemorySlotDescription::*;
// Slots count from 0 in the order of memorySlots(). `row.*button` picks one button's name from the
// row, and the event of that control is compared: "bs2bClick" with the recall member fails on row
// 0, matches on row 1 and gives 1.
int slotBoundTo(std::string_view handler, MemoryButton button) {
  int slot = 0;
  for (const MemorySlotDescription& row : memorySlots()) {
    const ControlDescription* control = findControl(row.*button);
    if (control != nullptr && control->event == handler) return slot;
    ++slot;
  }
  return -1;
}

// One instance serves the same button of every row, so the slot is looked up again from
// event.handler on each call. That name must be one bound to this kind of button, or the command
// receives slot -1.
template <MemoryButton button, void (*command)(CalculatorTexts&, int)>
void onMemorySlot(FormCommands& form, const HandlerEvent& event) {
  const int slot = slotBoundTo(event.handler, button);
  form.onTexts([slot](CalculatorTexts& texts) { command(texts, slot); });
  // Clear matches neither branch, so emptying a slot is not announced.
  if constexpr (button == &MemorySlotDescription::store) {
    form.announceMemory(MemoryAction::kStore, slot);
  } else if constexpr (button == &MemorySlotDescription::recall) {
    form.announceMemory(MemoryAction::kRecall, slot);
  }
}

// One entry for each kind of button, not for each row: a further memory row in the description is
// found without a change here.
constexpr std::array kMemoryHandlers = std::to_array<std::pair<MemoryButton, Handler>>({
    {&MemorySlotDescription::store, onMemorySlot<&MemorySlotDescription::store, storeMemory>},
    {&MemorySlotDescription::recall, onMemorySlot<&MemorySlotDescription::recall, recallMemory>},
    {&MemorySlotDescription::clear, onMemorySlot<&MemorySlotDescription::clear, clearMemory>},
});

}  // namespace

Handler findHandler(std::string_view name) {
  for (const HandlerRow& row : kHandlers) {
    if (row.name == name) return row.handler;
  }
  // The memory rows' buttons act on their own row's slot.
  for (const auto& [button, handler] : kMemoryHandlers) {
    // A result of 0 is the first row, a valid match, hence the comparison with >= 0.
    if (slotBoundTo(name, button) >= 0) return handler;
  }
  return nullptr;
}

}  // namespace tallyvon
