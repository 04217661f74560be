#pragma once
// The decimal separator: one process-wide character that both number
// conversions use each time they run.

namespace tallyvon {

// The current separator; "." until set otherwise.
char decimalSeparator();
void setDecimalSeparator(char separator);

// The decimal point of the user's numeric locale (LC_NUMERIC, LC_ALL, LANG),
// or '.' when that locale is unknown or its decimal point is not exactly one
// byte. Reads the environment; changes no locale of the process.
char localeDecimalSeparator();

// setDecimalSeparator(localeDecimalSeparator()).
void readDecimalSeparatorFromLocale();

}  // namespace tallyvon
