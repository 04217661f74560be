#pragma once
// The edge of an event handler, for any front end: whatever a handler
// throws is caught here and given to `show` (the front end's error box), so
// that no exception ever reaches a window system's event loop. The program
// then goes on with the state the handler left.

#include <exception>
#include <string_view>

namespace tallyvon {

// Runs `handler`; returns whether it ended without an error.
// A handler that throws EZeroDivide -> show("0 による浮動小数点数除算"), false
template <class Handler, class Show>
bool runHandlerShowingErrors(Handler&& handler, Show&& show) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    show(std::string_view(error.what()));
  } catch (...) {
    show(std::string_view("unknown error"));
  }
  return false;
}

}  // namespace tallyvon
