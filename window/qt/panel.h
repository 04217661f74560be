#pragma once
// A container drawn flat or with one-pixel 3-D bevels: an outer bevel at its
// edge and an inner one just inside it, each raised or lowered.

#include <QWidget>

class QPainter;

#include "window/form/form_description.h"

namespace tallyvon {

class Panel : public QWidget {
 public:
  explicit Panel(QWidget* parent = nullptr);

  void setBevels(Bevel3D outer, Bevel3D inner);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bevel3D outer_ = Bevel3D::kNone;
  Bevel3D inner_ = Bevel3D::kNone;
};

// Draws a one-pixel 3-D frame on `rect`'s edge: raised is light at the top
// and left and dark at the bottom and right, lowered the other way round.
void drawBevel(QPainter& painter, const QRect& rect, Bevel3D bevel, const QPalette& palette);

}  // namespace tallyvon
