#pragma once
// The edge of an event handler in the Qt window: what a handler throws is
// shown in the error box (window/form/handler_edge.h).

#include "window/form/handler_edge.h"
#include "window/qt/error_box.h"

namespace tallyvon {

// Runs `handler`; returns whether it ended without an error.
template <class Handler>
bool runAtHandlerEdge(Handler&& handler) {
  return runHandlerShowingErrors(handler, [](std::string_view message) { showError(message); });
}

}  // namespace tallyvon
