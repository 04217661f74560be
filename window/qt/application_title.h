#pragma once
// The application title: made from the executable's file name, shown as the
// caption of the error box (the window's own title bar says "Tallyvon").

#include <QString>

namespace tallyvon {

// The file name without its folders ("/" and "\" both end a folder), cut at
// its first ".", every character after the first in lower case.
// "/usr/bin/tallyvon" -> "tallyvon"; "D:\Apps\TOOLBOX.EXE" -> "Toolbox";
// "my.tool.exe" -> "my"; "ÉCRAN.bin" -> "Écran"
QString applicationTitle(const QString& executablePath);

// The title of the running program, from its executable's path. Needs the
// application object; computed once.
const QString& runningApplicationTitle();

}  // namespace tallyvon
