/*
 * Loads Qt's Japanese catalogue and installs it, leaving no translator behind on failure.
 */
#include "window/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tallyvon {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QTranslator* installQtJapanese(QCoreApplication& app, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QString::fromLatin1(kQtJapaneseCatalogue), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    // The application is already its parent and would otherwise keep the unused object until exit.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace tallyvon
