#pragma once
// The window's look: light, dark or the desktop's high contrast, decided
// once from the Theme setting and what the desktop reports, and the dark
// palette that both windows draw with. The light look and high contrast
// use the system's own colours (Windows' GetSysColor pairs, Qt's platform
// palette); every colour the program brings is in kDarkPalette below.

#include <cstdint>

#include "settings/settings.h"

namespace tallyvon {

enum class WindowLook { kLight, kDark, kHighContrast };

// What the desktop reports: its dark or light choice, and whether a
// high-contrast theme is on (Windows' SPI_GETHIGHCONTRAST).
struct DesktopLook {
  bool dark = false;
  bool highContrast = false;
  bool operator==(const DesktopLook&) const = default;
};

// High contrast wins over every setting; otherwise "system" follows the
// desktop, and "light" and "dark" are kept.
// system, dark desktop -> kDark;  dark, high contrast -> kHighContrast;
// light, dark desktop -> kLight
WindowLook lookFor(WindowTheme theme, DesktopLook desktop);

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same
// luminance) to 21 (black on white): (L1 + 0.05) / (L2 + 0.05) of the
// relative luminances of the sRGB colours, the lighter one over the other.
double contrastRatio(Rgb a, Rgb b);

// What text needs against its background to be read with low vision
// (WCAG 2, level AA, normal text).
inline constexpr double kMinimumTextContrast = 4.5;

// The dark look, by role. Each text colour is drawn on the backgrounds
// named beside it.
struct DarkPalette {
  Rgb window;           // the client area and the panels
  Rgb text;             // labels and text on window, base and resultBase
  Rgb base;             // edit fields
  Rgb resultBase;       // the result field, which only shows
  Rgb button;           // the keys
  Rgb buttonPressed;    // a key held down
  Rgb buttonText;       // key captions on button and buttonPressed
  Rgb border;           // key edges and bevels (no text)
  Rgb highlight;        // selected text's background
  Rgb highlightedText;  // selected text
  Rgb disabledText;     // text of what cannot be used, on window and button
};

// clang-format off
inline constexpr DarkPalette kDarkPalette{
    .window = {0x20, 0x20, 0x20},
    .text = {0xF0, 0xF0, 0xF0},
    .base = {0x2B, 0x2B, 0x2B},
    .resultBase = {0x16, 0x16, 0x16},
    .button = {0x3A, 0x3A, 0x3A},
    .buttonPressed = {0x50, 0x50, 0x50},
    .buttonText = {0xF0, 0xF0, 0xF0},
    .border = {0x6E, 0x6E, 0x6E},
    .highlight = {0x1E, 0x5A, 0x9E},
    .highlightedText = {0xFF, 0xFF, 0xFF},
    .disabledText = {0xA8, 0xA8, 0xA8},
};
// clang-format on

}  // namespace tallyvon
