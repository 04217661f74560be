#include "window/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "common/utf8.h"
#include "window/application_title.h"

namespace tallyvon {

namespace {

ErrorBoxPresenter& presenter() {
  static ErrorBoxPresenter instance;
  return instance;
}

// The box goes over the active window, or else over the program's shown
// window, so that it appears on that window's screen.
QWidget* boxOwner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowType() == Qt::Window) return window;
  }
  return nullptr;
}

void showModalBox(const QString& caption, const QString& text) {
  QWidget* owner = boxOwner();
  const QPointer<QWidget> wasActive = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  // The window that was active gets the keyboard back, also where no window
  // manager hands it back by itself.
  if (wasActive != nullptr && wasActive->isVisible()) wasActive->activateWindow();
}

}  // namespace

std::string errorBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  const std::size_t lastLength = lastUtf8Character(text).length;
  // Byte-wise comparison of the last character with "."; the first byte
  // decides unless it is "." itself, and then a longer character is greater.
  const std::string_view last = std::string_view(text).substr(text.size() - lastLength);
  if (last > std::string_view(".")) text += '.';
  return text;
}

void setErrorBoxPresenter(ErrorBoxPresenter replacement) { presenter() = std::move(replacement); }

void showError(std::string_view message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QString caption = runningApplicationTitle();
  const QString text = QString::fromStdString(errorBoxText(message));
  if (presenter()) {
    presenter()(caption, text);
  } else {
    showModalBox(caption, text);
  }
}

}  // namespace tallyvon
