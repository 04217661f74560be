#include "window/form/window_look.h"

#include <algorithm>
#include <cmath>

namespace tallyvon {

WindowLook lookFor(WindowTheme theme, DesktopLook desktop) {
  if (desktop.highContrast) return WindowLook::kHighContrast;
  switch (theme) {
    case WindowTheme::kLight: return WindowLook::kLight;
    case WindowTheme::kDark: return WindowLook::kDark;
    case WindowTheme::kSystem: break;
  }
  return desktop.dark ? WindowLook::kDark : WindowLook::kLight;
}

namespace {

// One sRGB channel, linearised.
double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Rgb colour) {
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tallyvon
