// The user's decimal symbol on Windows: the regional setting of the user's
// locale, read afresh on every call, so that a change made in the control
// panel counts from the next read.

#include <windows.h>

#include "engine/decimal_separator.h"

namespace tallyvon {

char localeDecimalSeparator() {
  // Room for one character and its terminator: a longer symbol makes the
  // call fail, and then the separator is the point.
  wchar_t symbol[2] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 2) != 2) return '.';
  // The calculator's texts are 8-bit: a symbol outside ASCII cannot be one
  // byte of them.
  if (symbol[0] == 0 || symbol[0] >= 0x80) return '.';
  return static_cast<char>(symbol[0]);
}

}  // namespace tallyvon
