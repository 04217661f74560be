/*
 * Runs a real window against a settings file in a temporary folder and records error boxes in a
 * list instead of showing them. A test writes its settings and opens the window through open,
 * drives it, then reads the controls, the recorded boxes or the file. SetUp must come first, since
 * it sets the path and the recorder.
 */
#include "tests/window/window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "window/qt/error_box.h"

namespace tallyvon {

void WindowTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  settingsPath_ = dir_.filePath("tallyvon.ini");
  setErrorBoxPresenter([this](const QString& caption, const QString& text) {
    boxes_.push_back({caption, text});
  });
}

void WindowTest::TearDown() {
  // The window goes first, while the recorder is still in place; the recorder holds this fixture's
  // pointer and must not outlive it.
  form_.reset();
  setErrorBoxPresenter({});
}

QtWindow& WindowTest::open(const std::string& ini, std::optional<QPoint> managerPlacesAt) {
  if (!ini.empty()) {
    // The inner scope closes the file, so its bytes are written out before the window reads them.
    QFile file(settingsPath_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini.data(), static_cast<qint64>(ini.size()));
  }
  // Replaces any earlier window, which leaves references from a previous open dangling.
  form_ = std::make_unique<QtWindow>(settingsPath_.toStdString());
  if (managerPlacesAt) form_->move(*managerPlacesAt);
  form_->show();
  form_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  return *form_;
}

std::string WindowTest::views(bool keypad, bool memory, int width) {
  return "[Window]\nLeft=100\nTop=50\nwidth=" + std::to_string(width) +
         "\nOnTop=0\nOnKey=" + (keypad ? "1" : "0") + "\nOnMem=" + (memory ? "1" : "0") + "\n";
}

std::string WindowTest::bothViews(int width) { return views(true, true, width); }

bool WindowTest::settingsFileExists() const { return QFileInfo(settingsPath_).isFile(); }

std::vector<std::string> WindowTest::settingsLines() const {
  QFile file(settingsPath_);
  std::vector<std::string> lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (QByteArray line : file.readAll().split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    lines.push_back(line.toStdString());
  }
  // A final line feed yields one empty piece after the split; only that one is dropped, and blank
  // lines inside stay.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string WindowTest::focused() const {
  const QWidget* widget = form_->focusWidget();
  return widget ? widget->objectName().toStdString() : std::string("(none)");
}

void WindowTest::focus(QWidget* widget) {
  widget->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(form_->focusWidget(), widget);
}

void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

}  // namespace tallyvon
