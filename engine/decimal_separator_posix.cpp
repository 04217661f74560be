// The user's decimal symbol on a POSIX system: the numeric locale that the
// environment names (LC_ALL, LC_NUMERIC, LANG).

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "engine/decimal_separator.h"

namespace tallyvon {

char localeDecimalSeparator() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, numeric);
  const char result = (point != nullptr && std::strlen(point) == 1) ? point[0] : '.';
  freelocale(numeric);
  return result;
}

}  // namespace tallyvon
