#include "window/qt/byte_text.h"

#include "window/form/field_bytes.h"

namespace tallyvon {

QString bytesToShownText(std::string_view bytes) {
  // Copied unit for unit: QString::fromUtf16 would take a leading U+FEFF for
  // a byte order mark and drop it.
  const std::u16string text = bytesToFieldText(bytes);
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string shownTextToBytes(const QString& shown) { return fieldTextToBytes(unitsOf(shown)); }

}  // namespace tallyvon
