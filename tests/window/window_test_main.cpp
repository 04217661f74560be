// The window tests run on real widgets: Qt's offscreen platform unless the
// caller chose another one.

#include <gtest/gtest.h>

#include <QApplication>

#include "engine/float_environment.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says what it cannot do (raise, grab, size hints)
// whenever a window asks; that is no news to these tests.
void quietOffscreenHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  defaultHandler = qInstallMessageHandler(quietOffscreenHandler);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Each test closes its own window; the application outlives them all.
  QApplication::setQuitOnLastWindowClosed(false);
  tallyvon::initFloatEnvironment();
  return RUN_ALL_TESTS();
}
