#pragma once
// A lowered box drawn on the window around other controls. It is only a
// picture: it takes neither the focus nor the mouse.

#include <QWidget>

namespace tallyvon {

class BevelBox : public QWidget {
 public:
  explicit BevelBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallyvon
