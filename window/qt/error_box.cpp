#include "window/qt/error_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "window/form/message_wrap.h"
#include "window/qt/application_title.h"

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

// The widest text the box shows in one line: about 60 digits.
constexpr int kMaxTextWidth = 420;
// Room kept free around the box for the window frame and the task bar.
constexpr int kScreenMargin = 48;

// The message box draws its text in one label and cuts a line that does not
// fit, and it grows with the text beyond the screen. The label goes into a
// scroll area instead, with the text broken into lines that fit, so that
// every character of a long number stays readable on any screen.
void fitTextToTheScreen(QMessageBox& box, const QString& text, const QWidget* owner) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (label == nullptr || grid == nullptr) return;
  const int index = grid->indexOf(label);
  if (index < 0) return;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);

  const QFontMetrics metrics(label->font());
  const TextWidth width = [&metrics](std::string_view piece) {
    return metrics.horizontalAdvance(
        QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
  };
  const QScreen* screen = owner != nullptr ? owner->screen() : QApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize(640, 480);

  // What the box needs besides its text: icon, button row, margins.
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedSize(1, 1);
  grid->removeWidget(label);
  grid->addWidget(area, row, column, rowSpan, columnSpan);
  const QSize chrome = grid->totalMinimumSize() - QSize(1, 1);
  const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);

  const int maxTextWidth = std::max(
      1, std::min(kMaxTextWidth, available.width() - chrome.width() - kScreenMargin - scrollBar));
  const int maxTextHeight =
      std::max(metrics.lineSpacing(), available.height() - chrome.height() - kScreenMargin);
  const std::string message = text.toStdString();
  const std::vector<std::string> lines = wrapMessage(message, maxTextWidth, width);
  const MessageArea fit = fitMessageArea(lines, metrics.lineSpacing(), maxTextHeight, width);

  QString wrapped;
  for (const std::string& line : lines) {
    if (!wrapped.isEmpty()) wrapped += u'\n';
    wrapped += QString::fromStdString(line);
  }
  label->setWordWrap(false);
  label->setText(wrapped);
  label->adjustSize();
  area->setWidget(label);
  area->viewport()->setAutoFillBackground(false);
  label->setAutoFillBackground(false);
  // The label's own size holds the lines and its margins.
  area->setFixedSize(label->width() + (fit.scrolls ? scrollBar : 0),
                     fit.scrolls ? fit.height : label->height());
}

void showModalBox(const QString& caption, const QString& text) {
  QWidget* owner = boxOwner();
  const QPointer<QWidget> wasActive = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  fitTextToTheScreen(box, text, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  // The window that was active gets the keyboard back, also where no window
  // manager hands it back by itself.
  if (wasActive != nullptr && wasActive->isVisible()) wasActive->activateWindow();
}

}  // namespace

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
