#pragma once
// What a single-line field takes of a pasted text: everything before its
// first line break. Text copied from a terminal or a web page often ends in
// a newline, which a single-line field would otherwise keep as an invisible
// character that makes the line fail to evaluate.

#include <QString>

namespace tallyvon {

// "7+7\n" -> "7+7"; "12+30\r\n" -> "12+30"; "1\n2" -> "1"; "\n5" -> "";
// "1\r2" -> "1"; "2*3" -> "2*3"
QString pastedLine(const QString& text);

}  // namespace tallyvon
