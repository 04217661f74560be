/*
 * Reads a window's maximise states from its _NET_WM_STATE property over Qt's own X11 connection,
 * asks the window manager to clear them, and watches that property for changes. The watcher sees
 * the application's native events and calls back later from the event loop, when the states can be
 * read afresh. Without XCB in the build, or without an X11 connection or a native window, a read
 * gives no states and a request does nothing.
 */
#include "window/qt/manager_states.h"

#include <QtGui/qguiapplication_platform.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if TALLYVON_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace tallyvon {

#if TALLYVON_HAVE_XCB

namespace {

xcb_connection_t* connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Waits for the server's reply, which is the caller's to free; a failed request gives
// XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return found;
}

struct StateAtoms {
  xcb_atom_t state, horizontal, vertical;
};

// Asked for once and kept: an atom's number holds as long as the X server runs, and each lookup is
// a round trip.
const StateAtoms& stateAtoms(xcb_connection_t* c) {
  static const StateAtoms atoms{atom(c, "_NET_WM_STATE"), atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                                atom(c, "_NET_WM_STATE_MAXIMIZED_VERT")};
  return atoms;
}

// The native window, only where one exists already: asking a widget for its
// id would create one.
xcb_window_t nativeWindow(const QWidget* window) {
  return window->windowHandle() != nullptr ? static_cast<xcb_window_t>(window->winId()) : 0;
}

}  // namespace

ManagerStates readManagerStates(const QWidget* window) {
  xcb_connection_t* c = connection();
  const xcb_window_t id = nativeWindow(window);
  if (c == nullptr || id == 0) return {};
  const StateAtoms& atoms = stateAtoms(c);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, id, atoms.state, XCB_ATOM_ATOM, 0, 64), nullptr);
  ManagerStates states;
  // A window without the property gives a reply of format 0, which leaves both states false.
  if (reply != nullptr && reply->format == 32) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes and an atom takes four, so 8 bytes are 2 atoms.
    const int count = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < count; ++i) {
      if (values[i] == atoms.horizontal) states.maximizedHorizontally = true;
      if (values[i] == atoms.vertical) states.maximizedVertically = true;
    }
  }
  std::free(reply);
  return states;
}

void undoManagerStates(const QWidget* window, ManagerStates states) {
  xcb_connection_t* c = connection();
  const xcb_window_t id = nativeWindow(window);
  if (c == nullptr || id == 0 || !states.any()) return;
  const StateAtoms& atoms = stateAtoms(c);
  // A _NET_WM_STATE request to the root window, as the EWMH asks:
  // remove (0) up to two states, from a normal application (1).
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = id;
  request.type = atoms.state;
  request.data.data32[0] = 0;
  // The first slot is filled even when only the vertical state is set: both give horizontal,
  // vertical; vertical alone gives vertical, 0.
  request.data.data32[1] = states.maximizedHorizontally ? atoms.horizontal : atoms.vertical;
  request.data.data32[2] =
      states.maximizedHorizontally && states.maximizedVertically ? atoms.vertical : 0;
  request.data.data32[3] = 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // The window manager listens on the root window with these masks. This is only a request, so the
  // states may still be set on return.
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  // XCB buffers its output; without the flush the request could wait there.
  xcb_flush(c);
}

bool ManagerStateWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client, so it is masked off before the type is
  // compared.
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  xcb_connection_t* c = connection();
  if (c == nullptr || change->window != nativeWindow(window_) ||
      change->atom != stateAtoms(c).state) {
    return false;
  }
  // Qt handles the event first; the window reads the states afterwards.
  QTimer::singleShot(0, window_, changed_);
  // False lets Qt go on and handle the event itself.
  return false;
}

#else

ManagerStates readManagerStates(const QWidget*) { return {}; }
void undoManagerStates(const QWidget*, ManagerStates) {}
bool ManagerStateWatcher::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }

#endif

ManagerStateWatcher::ManagerStateWatcher(QWidget* window, std::function<void()> changed)
    : window_(window), changed_(std::move(changed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ManagerStateWatcher::~ManagerStateWatcher() {
  // The application object may already be gone when the watcher ends.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

}  // namespace tallyvon
