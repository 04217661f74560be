#pragma once
// What each handler of the form does, by the name the description binds an
// event to: the bodies of the click handlers and the character handler,
// once for every window. A window binds its native events to these names
// and runs nothing else; a new key or menu item is a row of the form
// description and a row here.

#include <functional>
#include <string_view>

#include "engine/commands.h"
#include "window/form/announcements.h"
#include "window/form/view_switches.h"

namespace tallyvon {

// What a handler may do to the window (TForm1 gives it).
class FormCommands {
 public:
  virtual ~FormCommands() = default;
  // Reads the five texts, runs `command` on them and writes back what it
  // wrote, also when it throws (command_texts.h).
  virtual void onTexts(const std::function<void(CalculatorTexts&)>& command) = 0;
  // The result field's width in pixels: "=" fits the result to it.
  virtual int resultFieldWidth() const = 0;
  // The view switches of pop1 (view_switches.h).
  virtual void switchView(ViewOption option) = 0;
  // A click that the program performs, as a mouse click does.
  virtual void click(std::string_view control) = 0;
  // The window's close, as the close box does it.
  virtual void close() = 0;
  // The history: an entry that an evaluation gave, the copy of every entry,
  // the tape emptied (history_view.h).
  virtual void addToHistory(const CalculatorTexts& evaluated) = 0;
  virtual void copyWholeHistory() = 0;
  virtual void clearHistory() = 0;
  // Tells screen readers the result field's text, as it shows now.
  virtual void announceResult() = 0;
  // Tells screen readers of a store into or a recall from a memory row.
  virtual void announceMemory(MemoryAction action, int slot) = 0;
};

// The event that runs a handler: the handler's name, the control or menu
// item whose event it is, and for a character handler the character typed.
struct HandlerEvent {
  std::string_view handler;
  std::string_view sender;
  char32_t character = 0;
};

using Handler = void (*)(FormCommands& form, const HandlerEvent& event);

// The handler of that name, or nullptr when the form has none.
// "bb7Click" appends "7"; "bs2aClick" stores the result in slot 2;
// "e1KeyPress" clicks "=" on Enter; "FormCreate" -> nullptr (the window's
// own events are TForm1's)
Handler findHandler(std::string_view name);

}  // namespace tallyvon
