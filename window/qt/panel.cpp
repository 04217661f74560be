/*
 * Fills a widget's background and paints up to two nested one-pixel bevels on its edge, the outer
 * one first, in the palette's light and dark colours.
 */
#include "window/qt/panel.h"

#include <QPainter>

namespace tallyvon {

Panel::Panel(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void Panel::setBevels(Bevel3D outer, Bevel3D inner) {
  outer_ = outer;
  inner_ = inner;
  update();
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect edge = rect();
  for (Bevel3D bevel : {outer_, inner_}) {
    if (bevel == Bevel3D::kNone) continue;
    drawBevel(painter, edge, bevel, palette());
    // Only a bevel that is drawn moves the edge in: with no outer bevel, the inner one lies on the
    // outermost pixels.
    edge.adjust(1, 1, -1, -1);
  }
}

void drawBevel(QPainter& painter, const QRect& rect, Bevel3D bevel, const QPalette& palette) {
  if (bevel == Bevel3D::kNone || rect.width() <= 0 || rect.height() <= 0) return;
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor topLeft = bevel == Bevel3D::kRaised ? light : dark;
  const QColor bottomRight = bevel == Bevel3D::kRaised ? dark : light;
  painter.setPen(topLeft);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  // Drawn second, so the bottom-left and top-right corner pixels take this colour.
  painter.setPen(bottomRight);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace tallyvon
