#pragma once
// The application title by the rule of form/error_box_text.h, lower-cased by
// Qt's Unicode rules; the caption of the error box (the window's own title
// bar says "Tallyvon").

#include <QString>

namespace tallyvon {

// "/usr/bin/tallyvon" -> "tallyvon"; "D:\Apps\TOOLBOX.EXE" -> "Toolbox";
// "/opt/AÉB" -> "Aéb"
QString applicationTitle(const QString& executablePath);

// The title of the running program, from its executable's path. Needs the
// application object; computed once.
const QString& runningApplicationTitle();

}  // namespace tallyvon
