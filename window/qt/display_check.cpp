#include "window/qt/display_check.h"

#include <QtGlobal>

namespace tallyvon {

namespace {
bool isSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }
}  // namespace

bool displayNamed() {
  return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

QString noDisplayMessage() {
  return QStringLiteral(
      "tallyvon: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

}  // namespace tallyvon
