#pragma once
// The look of the Qt window: the light look and high contrast are the
// platform's own style and palette, as the application started with them,
// so that a high-contrast palette applies as it is; the dark look is
// Fusion with a palette made from kDarkPalette (window/form/window_look.h),
// the only colours the program brings.

#include <QPalette>

#include "window/form/window_look.h"

namespace tallyvon {

// kDarkPalette in Qt's roles.
QPalette darkPalette();

// Gives the application the look's style and palette. The first call
// keeps the platform's own, which the light look and high contrast go
// back to.
void applyApplicationLook(WindowLook look);

}  // namespace tallyvon
