#include "window/form/window_placement.h"

namespace tallyvon {

void NormalPlacement::seen(Placement current, ManagerStates states) {
  if (!states.maximizedHorizontally) {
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
    saved.left = normal_.left;
    saved.width = normal_.width;
  }
  if (states.maximizedVertically && seenDown_) saved.top = normal_.top;
  return saved;
}

}  // namespace tallyvon
