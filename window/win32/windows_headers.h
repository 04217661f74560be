#pragma once
// The Windows headers of the front end, windows.h first: the common
// controls' and the message crackers' headers build on it, and would not
// compile in the alphabetical order the formatter gives includes.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
// clang-format on
