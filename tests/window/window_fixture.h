#pragma once
// A calculator window on Qt's offscreen platform with its own settings file
// in a temporary folder, and the error box captured instead of shown.

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "window/qt/qt_window.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace tallyvon {

struct CapturedBox {
  QString caption;
  QString text;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `ini` (when not empty) as the settings file, then builds the
  // window and shows it; with `managerPlacesAt`, a window manager moves it
  // there as it shows it, before the window is exposed.
  QtWindow& open(const std::string& ini = {}, std::optional<QPoint> managerPlacesAt = std::nullopt);
  // The settings file of both views on and a client width.
  static std::string bothViews(int width = 300);
  static std::string views(bool keypad, bool memory, int width = 300);

  QString settingsFile() const { return settingsPath_; }
  bool settingsFileExists() const;
  std::vector<std::string> settingsLines() const;
  void useSettingsPath(const QString& path) { settingsPath_ = path; }

  // The window's focused control, by name.
  std::string focused() const;
  void focus(QWidget* widget);

  QTemporaryDir dir_;
  QString settingsPath_;
  std::unique_ptr<QtWindow> form_;
  std::vector<CapturedBox> boxes_;
};

// A left click in the middle of a button.
void click(QWidget* button);

}  // namespace tallyvon
