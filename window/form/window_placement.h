#pragma once
// The window is never maximised: it has no maximise box, and a window
// manager that maximises it anyway, in both directions or in one
// (_NET_WM_STATE_MAXIMIZED_HORZ or _VERT alone), or makes it full screen, is
// asked at once to take that back. Until it has, the close saves the place
// and width that the window had before: never a maximised one.
// No window system here: the window reports what it shows and what states
// the manager holds.

#include <span>

#include "window/form/screen_place.h"

namespace tallyvon {

// The maximise states that a window manager holds on the window; full
// screen counts as both directions.
struct ManagerStates {
  bool maximizedHorizontally = false;
  bool maximizedVertically = false;
  bool any() const { return maximizedHorizontally || maximizedVertically; }
  bool operator==(const ManagerStates&) const = default;
};

// The maximise that a window manager's size shows, for a window system that
// passes on only a maximise in both directions (Wine's X11 driver: one
// direction alone reaches the program as a plain move and size): the client
// area from edge to edge of a work area, across or down, is maximised in
// that direction. No user's drag puts the client area there exactly, with
// the manager's own border outside the screen.
// Client {0, 423, 1280, 513} on {0, 0, 1280, 1024} -> across.
ManagerStates maximizeShownBy(const ScreenRect& client, std::span<const ScreenRect> workAreas);

// A place on the screen and the client width: what the settings file keeps
// (it keeps the outer frame's place; the window converts).
struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  bool operator==(const Placement&) const = default;
};

class NormalPlacement {
 public:
  // The window shows `current` while the manager holds `states`: a direction
  // without a maximise tells the normal place (and width) in it.
  void seen(Placement current, ManagerStates states);

  // What the close saves: in a maximised direction the normal place (left
  // and width across, top down) from before the maximise, else `current`.
  // {0, 18, 1280} maximised across, normal {664, 18, 320} -> {664, 18, 320}.
  // A manager may show its maximise in two steps, the size before the place
  // (openbox under Wine): a normal place seen with the maximised width was
  // such a step, and the one before it counts.
  Placement toSave(Placement current, ManagerStates states) const;

 private:
  Placement normal_;
  Placement before_;         // the normal left and width seen before normal_'s
  bool seenBefore_ = false;  // before_ is known
  bool seenAcross_ = false;  // normal_.left and .width are known
  bool seenDown_ = false;    // normal_.top is known
};

}  // namespace tallyvon
