#pragma once
// Qt's own texts in Japanese, like the rest of the window: the edit fields'
// context menu, the message box's button, Qt's platform messages. Qt's
// Japanese catalogue is loaded at start whatever the user's locale; where it
// is not installed, Qt's texts stay English and everything else works as
// before. One catalogue file, memory-mapped: nothing that slows the start.

#include <QString>

class QCoreApplication;
class QTranslator;

namespace tallyvon {

// The catalogue of Qt's base modules (widgets, GUI, core), "qtbase_ja.qm".
inline constexpr char kQtJapaneseCatalogue[] = "qtbase_ja";

// Qt's translations folder (/usr/share/qt6/translations on Debian).
QString qtTranslationsFolder();

// Loads the catalogue from `folder` and installs it in `app`, which owns it.
// The translator, or nullptr (and nothing installed) when it cannot be loaded.
QTranslator* installQtJapanese(QCoreApplication& app,
                               const QString& folder = qtTranslationsFolder());

}  // namespace tallyvon
