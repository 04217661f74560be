#pragma once
// The keyboard focus, drawn as Windows draws it: a dotted frame of one
// pixel just inside the control that has the focus, on every key and
// field, so that a keyboard user sees which key Enter presses and where
// typing goes. Qt's own style marks a focused key only in some cases, and
// not where the form's Tab order moves the focus. The frame takes the
// control's text colour from its palette, so a dark palette gets a light
// frame.

#include <QPalette>
#include <QPushButton>
#include <QRect>

class QPainter;

namespace tallyvon {

// Draws the dotted frame on `rect`'s edge in the colour of `role`.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette,
                    QPalette::ColorRole role);

// A key of the keypad or the memory panel: a push button that draws the
// focus frame while it has the focus.
class KeyButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallyvon
