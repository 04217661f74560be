#include "window/form/window_placement.h"

namespace tallyvon {

ManagerStates maximizeShownBy(const ScreenRect& client, std::span<const ScreenRect> workAreas) {
  ManagerStates states;
  for (const ScreenRect& area : workAreas) {
    if (area.width() <= 0 || area.height() <= 0) continue;
    const bool within = client.left < area.right && area.left < client.right &&
                        client.top < area.bottom && area.top < client.bottom;
    if (!within) continue;
    if (client.left == area.left && client.right == area.right) states.maximizedHorizontally = true;
    if (client.top == area.top && client.bottom == area.bottom) states.maximizedVertically = true;
  }
  return states;
}

void NormalPlacement::seen(Placement current, ManagerStates states) {
  if (!states.maximizedHorizontally) {
    if (seenAcross_ && (current.left != normal_.left || current.width != normal_.width)) {
      before_ = normal_;
      seenBefore_ = true;
    }
    normal_.left = current.left;
    normal_.width = current.width;
    seenAcross_ = true;
  }
  if (!states.maximizedVertically) {
    normal_.top = current.top;
    seenDown_ = true;
  }
}

Placement NormalPlacement::toSave(Placement current, ManagerStates states) const {
  Placement saved = current;
  if (states.maximizedHorizontally && seenAcross_) {
    const bool step = normal_.width == current.width && seenBefore_;
    saved.left = step ? before_.left : normal_.left;
    saved.width = step ? before_.width : normal_.width;
  }
  if (states.maximizedVertically && seenDown_) saved.top = normal_.top;
  return saved;
}

}  // namespace tallyvon
