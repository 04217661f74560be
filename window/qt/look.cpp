/*
 * Switches the whole application between a dark Fusion look and the style and palette it had at
 * the first call. That call stores them in a function-local static before it changes anything, and
 * later calls read them to go back. The application object must exist by then.
 */
#include "window/qt/look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <optional>

namespace tallyvon {

namespace {

QColor toQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

// The style is kept by name, since setStyle deletes the style object it replaces.
struct PlatformLook {
  QString style;
  QPalette palette;
};

std::optional<PlatformLook>& platformLook() {
  static std::optional<PlatformLook> look;
  return look;
}

}  // namespace

QPalette darkPalette() {
  const DarkPalette& p = kDarkPalette;
  QPalette palette;
  const auto set = [&palette](QPalette::ColorRole role, Rgb colour) {
    palette.setColor(QPalette::All, role, toQColor(colour));
  };
  set(QPalette::Window, p.window);
  set(QPalette::WindowText, p.text);
  set(QPalette::Base, p.base);
  set(QPalette::AlternateBase, p.base);
  set(QPalette::Text, p.text);
  set(QPalette::PlaceholderText, p.disabledText);
  set(QPalette::Button, p.button);
  set(QPalette::ButtonText, p.buttonText);
  set(QPalette::BrightText, p.highlightedText);
  set(QPalette::ToolTipBase, p.base);
  set(QPalette::ToolTipText, p.text);
  set(QPalette::Highlight, p.highlight);
  set(QPalette::HighlightedText, p.highlightedText);
  set(QPalette::Link, p.highlightedText);
  // The bevels and key edges.
  set(QPalette::Light, p.border);
  set(QPalette::Midlight, p.buttonPressed);
  set(QPalette::Mid, p.border);
  set(QPalette::Dark, p.resultBase);
  set(QPalette::Shadow, p.resultBase);
  // After the loop of roles above, which set every colour group: earlier, these disabled colours
  // would be overwritten.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Disabled, role, toQColor(p.disabledText));
  }
  return palette;
}

void applyApplicationLook(WindowLook look) {
  std::optional<PlatformLook>& platform = platformLook();
  // Must come before the switch below, or a first call for the dark look would store Fusion as the
  // platform's own.
  if (!platform) {
    platform = PlatformLook{QApplication::style()->name(), QApplication::palette()};
  }
  if (look == WindowLook::kDark) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
  } else {
    // Light to light keeps the running style object. If the platform's own style is Fusion, only
    // the palette changes.
    if (QApplication::style()->name() != platform->style) {
      QApplication::setStyle(QStyleFactory::create(platform->style));
    }
    QApplication::setPalette(platform->palette);
  }
}

}  // namespace tallyvon
