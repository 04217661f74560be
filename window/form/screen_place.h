#pragma once
// A window must be found on a screen: a saved place that lies wholly off
// every screen's work area (a monitor since unplugged, a hand-edited file)
// is moved onto the nearest one at start, so that the window can be seen,
// and saved from there: the whole window, frame and title bar included. A
// place that is partly visible stays as it is. No window system here: the
// host tells the work areas and the frame.

#include <optional>
#include <span>

namespace tallyvon {

// A rectangle on the desktop in screen pixels, right and bottom exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ScreenRect&) const = default;
};

// The top left corner to move the window's outer frame `frame` to, or
// nullopt when it overlaps a work area already. Moved, it lies in the work
// area nearest to it (by the gap between the two), as close to where it
// was as fits; a frame larger than the area starts at the area's corner.
// One screen {0, 0, 1280, 984}, a frame 316x119 at (-30000, -30000) -> (0, 0);
// at (100000, 100000) -> (964, 865); at (-100, 50) -> nullopt (partly seen)
std::optional<std::pair<int, int>> placeOnAScreen(const ScreenRect& frame,
                                                  std::span<const ScreenRect> workAreas);

// The top left corner that puts all of `frame` in the work area nearest to
// it (of those it overlaps, the one it overlaps most), as close to where it
// is as fits, or nullopt when it lies wholly in one already. For a window
// that was moved onto a screen before its frame was known: the frame that
// comes is larger than the one it was moved with.
// One screen {0, 0, 1280, 984}, a frame 318x144 at (964, 865) -> (962, 840);
// at (0, 0) -> nullopt
std::optional<std::pair<int, int>> fitOnAScreen(const ScreenRect& frame,
                                                std::span<const ScreenRect> workAreas);

// The top left corner at which the frame lies wholly in the work area that
// it overlaps most, as close to where it is as fits (a frame larger than
// the area starts at the area's corner); nullopt when it lies wholly in a
// work area already, or overlaps none (placeOnAScreen's case).
// One screen {0, 0, 1280, 984}, a frame 316x119 at (-200, 300) -> (0, 300).
std::optional<std::pair<int, int>> placeWhollyOnAScreen(const ScreenRect& frame,
                                                        std::span<const ScreenRect> workAreas);

}  // namespace tallyvon
