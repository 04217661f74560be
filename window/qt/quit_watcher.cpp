/*
 * Filters the application object's events and runs the callback at each quit event. The event
 * itself is never held back, so Qt's own handling of the quit still follows.
 */
#include "window/qt/quit_watcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace tallyvon {

QuitWatcher::QuitWatcher(std::function<void()> onQuit, QObject* parent)
    : QObject(parent), onQuit_(std::move(onQuit)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QuitWatcher::~QuitWatcher() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool QuitWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) onQuit_();
  return false;
}

}  // namespace tallyvon
