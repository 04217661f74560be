#include "engine/decimal_separator.h"

#include <atomic>

namespace tallyvon {

namespace {
std::atomic<char> separator{'.'};
}

char decimalSeparator() { return separator.load(std::memory_order_relaxed); }

void setDecimalSeparator(char s) { separator.store(s, std::memory_order_relaxed); }

void readDecimalSeparatorFromLocale() { setDecimalSeparator(localeDecimalSeparator()); }

}  // namespace tallyvon
