#pragma once
// The edge of an event handler: whatever a handler throws is caught here and
// shown in the error box, so that no exception ever reaches Qt's event loop.
// The program then goes on with the state the handler left.

#include <exception>

#include "window/qt/error_box.h"

namespace tallyvon {

// Runs `handler`; returns whether it ended without an error.
// A handler that throws EZeroDivide -> the box shows "0 による浮動小数点数除算.", false
template <class Handler>
bool runAtHandlerEdge(Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    showError(error.what());
  } catch (...) {
    showError("unknown error");
  }
  return false;
}

}  // namespace tallyvon
