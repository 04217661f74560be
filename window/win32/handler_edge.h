#pragma once
// The edge of an event handler in the Win32 window: what a handler throws is
// shown in the error box (window/form/handler_edge.h), so that no exception
// ever leaves a window procedure.

#include "window/form/handler_edge.h"
#include "window/win32/error_box.h"

namespace tallyvon::win32 {

// Runs `handler`; returns whether it ended without an error.
template <class Handler>
bool runAtHandlerEdge(Handler&& handler) {
  return runHandlerShowingErrors(handler, [](std::string_view message) { showError(message); });
}

}  // namespace tallyvon::win32
