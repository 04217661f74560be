#pragma once
// The edge of an event handler: whatever a handler throws is caught here and
// shown in the error box, so that no exception ever leaves a window
// procedure. The program then goes on with the state the handler left.

#include <exception>

#include "window/win32/error_box.h"

namespace tallyvon::win32 {

// Runs `handler`; returns whether it ended without an error.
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

}  // namespace tallyvon::win32
