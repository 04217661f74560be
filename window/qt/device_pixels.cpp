#include "window/qt/device_pixels.h"

#include <QGuiApplication>
#include <QScreen>

namespace tallyvon {

namespace {

// The screen's rectangle in its own pixels.
QRect pixelGeometry(const QScreen& screen) {
  const QRect logical = screen.geometry();
  const qreal ratio = screen.devicePixelRatio();
  return {logical.topLeft(),
          QSize(toScreenPixels(logical.width(), ratio), toScreenPixels(logical.height(), ratio))};
}

const QScreen* screenAtPixel(QPoint pixels) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (pixelGeometry(*screen).contains(pixels)) return screen;
  }
  return QGuiApplication::primaryScreen();
}

const QScreen* screenAtLogical(QPoint logical) {
  const QScreen* screen = QGuiApplication::screenAt(logical);
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

int toLogicalPixels(int pixels, qreal ratio) { return qRound(pixels / ratio); }

int toScreenPixels(int logical, qreal ratio) { return qRound(logical * ratio); }

QRect toLogicalRect(const Bounds& pixels, qreal ratio) {
  const QPoint topLeft(toLogicalPixels(pixels.left, ratio), toLogicalPixels(pixels.top, ratio));
  const QPoint end(toLogicalPixels(pixels.left + pixels.width, ratio),
                   toLogicalPixels(pixels.top + pixels.height, ratio));
  return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QPoint toLogicalPoint(QPoint pixels) {
  const QScreen* screen = screenAtPixel(pixels);
  if (screen == nullptr) return pixels;
  const QPoint origin = screen->geometry().topLeft();
  const qreal ratio = screen->devicePixelRatio();
  return origin + QPoint(toLogicalPixels(pixels.x() - origin.x(), ratio),
                         toLogicalPixels(pixels.y() - origin.y(), ratio));
}

QPoint toScreenPoint(QPoint logical) {
  const QScreen* screen = screenAtLogical(logical);
  if (screen == nullptr) return logical;
  const QPoint origin = screen->geometry().topLeft();
  const qreal ratio = screen->devicePixelRatio();
  return origin + QPoint(toScreenPixels(logical.x() - origin.x(), ratio),
                         toScreenPixels(logical.y() - origin.y(), ratio));
}

ScreenRect toScreenRect(const QRect& logical, const QScreen& screen) {
  const QPoint origin = screen.geometry().topLeft();
  const qreal ratio = screen.devicePixelRatio();
  const auto x = [&](int at) { return origin.x() + toScreenPixels(at - origin.x(), ratio); };
  const auto y = [&](int at) { return origin.y() + toScreenPixels(at - origin.y(), ratio); };
  return {x(logical.left()), y(logical.top()), x(logical.left() + logical.width()),
          y(logical.top() + logical.height())};
}

}  // namespace tallyvon
