#include "engine/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <cstring>

namespace tallyvon {

namespace {
std::atomic<char> separator{'.'};
}

char decimalSeparator() { return separator.load(std::memory_order_relaxed); }

void setDecimalSeparator(char s) { separator.store(s, std::memory_order_relaxed); }

char localeDecimalSeparator() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, numeric);
  const char result = (point != nullptr && std::strlen(point) == 1) ? point[0] : '.';
  freelocale(numeric);
  return result;
}

void readDecimalSeparatorFromLocale() { setDecimalSeparator(localeDecimalSeparator()); }

}  // namespace tallyvon
