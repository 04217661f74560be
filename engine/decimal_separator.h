#pragma once
// The decimal separator: one process-wide character that both number
// conversions use each time they run.

namespace tallyvon {

// The current separator; "." until set otherwise.
char decimalSeparator();
void setDecimalSeparator(char separator);

// The user's decimal symbol, read afresh on every call, or '.' when it is
// unknown or not exactly one ASCII byte. Changes no locale of the process.
// POSIX (decimal_separator_posix.cpp): the decimal point of the numeric
// locale that the environment names (LC_ALL, LC_NUMERIC, LANG).
// Windows (decimal_separator_windows.cpp): the decimal symbol of the user's
// regional settings.
// LC_ALL=de_DE.UTF-8 -> ','; LC_ALL=C -> '.'
char localeDecimalSeparator();

// setDecimalSeparator(localeDecimalSeparator()).
void readDecimalSeparatorFromLocale();

}  // namespace tallyvon
