#pragma once
// The window is never maximised: it has no maximise box, and a window
// manager that maximises it anyway, in both directions or in one
// (_NET_WM_STATE_MAXIMIZED_HORZ or _VERT alone), or makes it full screen, is
// asked at once to take that back. Until it has, the close saves the place
// and width that the window had before: never a maximised one.
// No window system here: the window reports what it shows and what states
// the manager holds.

namespace tallyvon {

// The maximise states that a window manager holds on the window; full
// screen counts as both directions.
struct ManagerStates {
  bool maximizedHorizontally = false;
  bool maximizedVertically = false;
  bool any() const { return maximizedHorizontally || maximizedVertically; }
  bool operator==(const ManagerStates&) const = default;
};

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
  Placement toSave(Placement current, ManagerStates states) const;

 private:
  Placement normal_;
  bool seenAcross_ = false;  // normal_.left and .width are known
  bool seenDown_ = false;    // normal_.top is known
};

}  // namespace tallyvon
