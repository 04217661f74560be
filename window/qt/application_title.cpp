#include "window/qt/application_title.h"

#include <QCoreApplication>
#include <string>

#include "window/form/error_box_text.h"

namespace tallyvon {

QString applicationTitle(const QString& executablePath) {
  const auto lower = [](std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
  };
  return QString::fromStdString(applicationTitle(executablePath.toStdString(), lower));
}

const QString& runningApplicationTitle() {
  static const QString title = applicationTitle(QCoreApplication::applicationFilePath());
  return title;
}

}  // namespace tallyvon
