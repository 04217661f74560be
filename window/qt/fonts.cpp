#include "window/qt/fonts.h"

#include <QStringList>

namespace tallyvon {

namespace {

QString familyName(FontFace face) {
  const std::string_view family =
      face == FontFace::kFixedGothic ? kFixedGothicFamily : kProportionalGothicFamily;
  return QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
}

}  // namespace

void installFontSubstitutions() {
  QFont::insertSubstitutions(familyName(FontFace::kProportionalGothic),
                             {"MS PGothic", "IPAPGothic", "Noto Sans CJK JP", "VL PGothic",
                              "TakaoPGothic", "IPAexGothic"});
  QFont::insertSubstitutions(
      familyName(FontFace::kFixedGothic),
      {"MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"});
}

QFont fontFor(const FontDescription& description) {
  QFont font(familyName(description.face));
  // QFont refuses a pixel size of zero or less, so the description's height must be below zero.
  font.setPixelSize(-description.height);
  font.setBold(description.bold);
  font.setStyleHint(description.face == FontFace::kFixedGothic ? QFont::Monospace
                                                               : QFont::SansSerif);
  return font;
}

}  // namespace tallyvon
