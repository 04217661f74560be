#include "window/form/screen_place.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tallyvon {

namespace {

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The squared length of the shortest line between the two rectangles.
std::int64_t gap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t dx =
      std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
  const std::int64_t dy =
      std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
  return dx * dx + dy * dy;
}

std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t across = std::max(0, std::min(a.right, b.right) - std::max(a.left, b.left));
  const std::int64_t down = std::max(0, std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
  return across * down;
}

// The work area nearest to `frame`; of those it overlaps, the one it
// overlaps most. nullptr when no area has a size.
const ScreenRect* nearestArea(const ScreenRect& frame, std::span<const ScreenRect> workAreas) {
  const ScreenRect* nearest = nullptr;
  std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
  std::int64_t nearestOverlap = -1;
  for (const ScreenRect& area : workAreas) {
    if (area.width() <= 0 || area.height() <= 0) continue;
    const std::int64_t g = gap(frame, area);
    const std::int64_t o = overlap(frame, area);
    if (g < nearestGap || (g == nearestGap && o > nearestOverlap)) {
      nearest = &area;
      nearestGap = g;
      nearestOverlap = o;
    }
  }
  return nearest;
}

// `at` moved so that `size` from it fits in [low, high), or `low` where it
// cannot.
int within(int at, int size, int low, int high) { return std::max(low, std::min(at, high - size)); }

// The top left corner that puts `frame` wholly in `area`, as close to
// where it is as fits.
std::pair<int, int> inside(const ScreenRect& frame, const ScreenRect& area) {
  return {within(frame.left, frame.width(), area.left, area.right),
          within(frame.top, frame.height(), area.top, area.bottom)};
}

}  // namespace

std::optional<std::pair<int, int>> placeOnAScreen(const ScreenRect& frame,
                                                  std::span<const ScreenRect> workAreas) {
  for (const ScreenRect& area : workAreas) {
    if (area.width() > 0 && area.height() > 0 && overlaps(frame, area)) return std::nullopt;
  }
  const ScreenRect* nearest = nearestArea(frame, workAreas);
  if (nearest == nullptr) return std::nullopt;
  return inside(frame, *nearest);
}

std::optional<std::pair<int, int>> fitOnAScreen(const ScreenRect& frame,
                                                std::span<const ScreenRect> workAreas) {
  const ScreenRect* nearest = nearestArea(frame, workAreas);
  if (nearest == nullptr) return std::nullopt;
  const std::pair<int, int> to = inside(frame, *nearest);
  if (to == std::pair{frame.left, frame.top}) return std::nullopt;
  return to;
}

std::optional<std::pair<int, int>> placeWhollyOnAScreen(const ScreenRect& frame,
                                                        std::span<const ScreenRect> workAreas) {
  // A frame off every screen is placeOnAScreen's to move.
  const bool seen = std::any_of(workAreas.begin(), workAreas.end(), [&](const ScreenRect& area) {
    return area.width() > 0 && area.height() > 0 && overlaps(frame, area);
  });
  return seen ? fitOnAScreen(frame, workAreas) : std::nullopt;
}

}  // namespace tallyvon
