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

// `at` moved so that `size` from it fits in [low, high), or `low` where it
// cannot.
int within(int at, int size, int low, int high) { return std::max(low, std::min(at, high - size)); }

}  // namespace

std::optional<std::pair<int, int>> placeOnAScreen(const ScreenRect& frame,
                                                  std::span<const ScreenRect> workAreas) {
  const ScreenRect* nearest = nullptr;
  std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
  for (const ScreenRect& area : workAreas) {
    if (area.width() <= 0 || area.height() <= 0) continue;
    if (overlaps(frame, area)) return std::nullopt;
    if (const std::int64_t g = gap(frame, area); g < nearestGap) {
      nearest = &area;
      nearestGap = g;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  return std::pair{within(frame.left, frame.width(), nearest->left, nearest->right),
                   within(frame.top, frame.height(), nearest->top, nearest->bottom)};
}

std::optional<std::pair<int, int>> placeWhollyOnAScreen(const ScreenRect& frame,
                                                        std::span<const ScreenRect> workAreas) {
  const ScreenRect* most = nullptr;
  std::int64_t mostShared = 0;
  for (const ScreenRect& area : workAreas) {
    if (area.width() <= 0 || area.height() <= 0 || !overlaps(frame, area)) continue;
    const std::int64_t across = std::min(frame.right, area.right) - std::max(frame.left, area.left);
    const std::int64_t down = std::min(frame.bottom, area.bottom) - std::max(frame.top, area.top);
    if (across * down > mostShared) {
      most = &area;
      mostShared = across * down;
    }
  }
  if (most == nullptr) return std::nullopt;
  const std::pair to{within(frame.left, frame.width(), most->left, most->right),
                     within(frame.top, frame.height(), most->top, most->bottom)};
  if (to == std::pair{frame.left, frame.top}) return std::nullopt;
  return to;
}

}  // namespace tallyvon
