#pragma once
// The screen's own pixels and Qt's device-independent ones. The form counts
// in the screen's pixels; Qt, where it scales a screen (Xft.dpi 192,
// QT_SCALE_FACTOR=2), counts widgets, windows and screens in pixels of the
// screen's device pixel ratio. A screen keeps its top left corner in both;
// its size, and every place on it, scale by the ratio from that corner.

#include <QPoint>
#include <QRect>

#include "window/form/form_description.h"
#include "window/form/form_host.h"

class QScreen;

namespace tallyvon {

// A length: qRound(pixels / ratio), qRound(logical * ratio).
int toLogicalPixels(int pixels, qreal ratio);
int toScreenPixels(int logical, qreal ratio);
// A control's bounds in its parent, by its edges, so that neighbours stay
// neighbours at a ratio that divides no length evenly (1.25).
QRect toLogicalRect(const Bounds& pixels, qreal ratio);

// A point on the desktop, on whichever screen it lies (the primary screen
// where it lies on none).
QPoint toLogicalPoint(QPoint pixels);
QPoint toScreenPoint(QPoint logical);
// A screen's rectangle on the desktop (its geometry or its work area).
ScreenRect toScreenRect(const QRect& logical, const QScreen& screen);

}  // namespace tallyvon
