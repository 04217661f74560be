/*
 * Replaces Qt's message handler for as long as one object lives. Platform messages are held back,
 * the first warning or worse among them is remembered as the likely reason, and messages of other
 * categories go on to the handler that was there before. A fatal message of any category ends the
 * process. The state is file-wide, so only one object may live at a time.
 */
#include "window/qt/quiet_platform_startup.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace tallyvon {

namespace {

QtMessageHandler previousHandler = nullptr;
QString lastPlatformMessage;

bool isPlatformCategory(const char* category) {
  return category != nullptr && QByteArray(category).startsWith("qt.qpa");
}

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const QString reason = lastPlatformMessage.isEmpty() ? message : lastPlatformMessage;
    std::fprintf(stderr, "tallyvon: cannot open the window: %s\n",
                 qPrintable(reason.section(u'\n', 0, 0)));
    std::fflush(stderr);
    // _Exit runs no destructors and need not flush streams, hence the fflush before it.
    std::_Exit(1);
  }
  if (isPlatformCategory(context.category)) {
    if (type != QtDebugMsg && type != QtInfoMsg && lastPlatformMessage.isEmpty()) {
      lastPlatformMessage = message;
    }
    return;
  }
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

QuietPlatformStartup::QuietPlatformStartup() {
  lastPlatformMessage.clear();
  previousHandler = qInstallMessageHandler(quietHandler);
}

QuietPlatformStartup::~QuietPlatformStartup() { qInstallMessageHandler(previousHandler); }

}  // namespace tallyvon
