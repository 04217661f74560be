#include "window/qt/bevel_box.h"

#include <QPainter>

#include "window/qt/panel.h"

namespace tallyvon {

BevelBox::BevelBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void BevelBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawBevel(painter, rect(), Bevel3D::kLowered, palette());
}

}  // namespace tallyvon
