#pragma once
// The window's fonts. The description names the Japanese gothic faces
// "ＭＳ Ｐゴシック" and "ＭＳ ゴシック"; where they are not installed, an
// installed Japanese gothic font of the same kind (proportional or fixed
// pitch) stands in, for example IPA's or Noto's.

#include <QFont>

#include "window/form/form_description.h"

namespace tallyvon {

// Registers the stand-in faces with Qt's font substitution. Safe to call
// more than once.
void installFontSubstitutions();

// The font of a description: its face, its height in pixels (the negative
// height of the description), bold or not.
// {-12, false, kProportionalGothic} -> "ＭＳ Ｐゴシック", 12 px, normal
QFont fontFor(const FontDescription& description);

}  // namespace tallyvon
