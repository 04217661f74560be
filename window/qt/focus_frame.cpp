#include "window/qt/focus_frame.h"

#include <QPainter>
#include <QPen>

namespace tallyvon {

namespace {

// Windows' focus frame lies this far inside a push button's edge, within
// its 3-D border.
constexpr int kButtonInset = 3;

}  // namespace

void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette,
                    QPalette::ColorRole role) {
  if (rect.width() < 2 || rect.height() < 2) return;
  painter.save();
  // Every other pixel, as Windows' focus frame; a cosmetic pen of one pixel
  // at any scale.
  QPen pen(palette.color(role), 0);
  pen.setDashPattern({1, 1});
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

void KeyButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  drawFocusFrame(painter, rect().adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset),
                 palette(), QPalette::ButtonText);
}

}  // namespace tallyvon
