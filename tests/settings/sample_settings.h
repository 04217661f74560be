#pragma once
// Window values that differ from the design in every key, for the tests
// that save settings and look at what arrived.

#include "settings/settings.h"

namespace tallyvon::testing {

inline WindowSettings customisedSettings() {
  WindowSettings values;
  values.left = -1200;
  values.top = 4000;
  values.width = 412;
  values.onTop = true;
  values.onKey = false;
  values.onMem = true;
  values.memory = {"12.5", "-3", "1E15"};
  return values;
}

}  // namespace tallyvon::testing
