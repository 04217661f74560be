/*
 * Scans for the first CR or LF; text without either comes back whole.
 */
#include "window/qt/pasted_line.h"

namespace tallyvon {

QString pastedLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'\r' || text.at(i) == u'\n') return text.left(i);
  }
  return text;
}

}  // namespace tallyvon
