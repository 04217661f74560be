/*
 * Builds the icon on the first call, which needs the application object for its QPixmap, and keeps
 * it.
 */
#include "window/qt/main_icon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace tallyvon {

const QIcon& mainIcon() {
  static const QIcon icon = [] {
    QImageReader reader(QStringLiteral(":/tallyvon/mainicon.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
  }();
  return icon;
}

}  // namespace tallyvon
