#include "window/qt/application_title.h"

#include <QCoreApplication>
#include <algorithm>

namespace tallyvon {

QString applicationTitle(const QString& executablePath) {
  const qsizetype lastSeparator =
      std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
  QString name = executablePath.mid(lastSeparator + 1);
  const qsizetype firstDot = name.indexOf(u'.');
  if (firstDot >= 0) name.truncate(firstDot);
  if (name.isEmpty()) return name;
  // The first character stays as it is, also when it takes two UTF-16 units.
  const qsizetype firstLength = (name.size() > 1 && name.at(0).isHighSurrogate()) ? 2 : 1;
  return name.left(firstLength) + name.mid(firstLength).toLower();
}

const QString& runningApplicationTitle() {
  static const QString title = applicationTitle(QCoreApplication::applicationFilePath());
  return title;
}

}  // namespace tallyvon
