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
#include <string>

namespace tallyvon {

namespace {

ErrorBoxPresenter& presenter() {
  static ErrorBoxPresenter instance;
  return instance;
}

// The box goes over the active window, or else over the program's window,
// so that it appears on that window's screen.
QWidget* boxOwner(QWidget* window) {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return window;
}

// The message box draws its text in one label, which grows with the text
// beyond the screen. The label goes into a scroll area instead, in the
// place the form laid out for it.
struct TextPlace {
  QLabel* label = nullptr;
  QGridLayout* grid = nullptr;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
};

TextPlace textPlaceOf(QMessageBox& box) {
  TextPlace place;
  place.label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  place.grid = qobject_cast<QGridLayout*>(box.layout());
  if (place.label == nullptr || place.grid == nullptr) return {};
  const int index = place.grid->indexOf(place.label);
  if (index < 0) return {};
  place.grid->getItemPosition(index, &place.row, &place.column, &place.rowSpan, &place.columnSpan);
  return place;
}

QScrollArea* putTextInScrollArea(const TextPlace& place) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedSize(1, 1);
  place.grid->removeWidget(place.label);
  place.grid->addWidget(area, place.row, place.column, place.rowSpan, place.columnSpan);
  return area;
}

void moveOntoTheScreen(QWidget& box);

// Moves a window onto the screen each time it is shown.
class OnTheScreen : public QObject {
 public:
  explicit OnTheScreen(QWidget& box) : box_(box) { box.installEventFilter(this); }
  ~OnTheScreen() override { box_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_ && event->type() == QEvent::Show) moveOntoTheScreen(box_);
    return false;
  }

 private:
  QWidget& box_;
};

void moveOntoTheScreen(QWidget& box) {
  const QScreen* screen = box.screen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  const QRect frame = box.frameGeometry();
  QPoint shift;
  if (frame.right() > available.right()) shift.rx() = available.right() - frame.right();
  if (frame.left() + shift.x() < available.left()) shift.rx() = available.left() - frame.left();
  if (frame.bottom() > available.bottom()) shift.ry() = available.bottom() - frame.bottom();
  if (frame.top() + shift.y() < available.top()) shift.ry() = available.top() - frame.top();
  if (!shift.isNull()) box.move(box.pos() + shift);
}

}  // namespace

void setErrorBoxPresenter(ErrorBoxPresenter replacement) { presenter() = std::move(replacement); }

ErrorBoxMetrics measureErrorBox(const QWidget* window) {
  QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("0"), QMessageBox::Ok);
  const TextPlace place = textPlaceOf(box);
  ErrorBoxMetrics metrics;
  const QFontMetrics font(place.label != nullptr ? place.label->font() : box.font());
  metrics.textWidth = [font](std::string_view piece) {
    return font.horizontalAdvance(
        QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
  };
  metrics.lineHeight = font.lineSpacing();
  if (place.grid != nullptr) {
    putTextInScrollArea(place);
    const QSize chrome = place.grid->totalMinimumSize() - QSize(1, 1);
    metrics.chromeWidth = chrome.width();
    metrics.chromeHeight = chrome.height();
  }
  metrics.scrollBarWidth = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QScreen* screen = window != nullptr ? window->screen() : QApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize(640, 480);
  metrics.screenWidth = available.width();
  metrics.screenHeight = available.height();
  return metrics;
}

void showErrorBox(const ErrorBox& box, QWidget* window) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QString caption = QString::fromStdString(box.caption);
  QString message, lines;
  for (const std::string& line : box.lines) {
    if (!lines.isEmpty()) lines += u'\n';
    lines += QString::fromStdString(line);
    message += QString::fromStdString(line);
  }
  if (presenter()) {
    presenter()(caption, message);
    return;
  }
  QWidget* owner = boxOwner(window);
  const QPointer<QWidget> wasActive = QApplication::activeWindow();
  QMessageBox dialog(QMessageBox::Critical, caption, lines, QMessageBox::Ok, owner);
  if (const TextPlace place = textPlaceOf(dialog); place.label != nullptr) {
    QScrollArea* area = putTextInScrollArea(place);
    place.label->setWordWrap(false);
    place.label->setText(lines);
    place.label->adjustSize();
    area->setWidget(place.label);
    area->viewport()->setAutoFillBackground(false);
    place.label->setAutoFillBackground(false);
    // The label's own size holds the lines and its margins.
    const int scrollBar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    area->setFixedSize(place.label->width() + (box.area.scrolls ? scrollBar : 0),
                       box.area.scrolls ? box.area.height : place.label->height());
  }
  dialog.setWindowModality(Qt::ApplicationModal);
  // Qt centres the box over its owner; a box over a window at the screen's
  // edge is then moved wholly onto the screen as it is shown.
  OnTheScreen keeper(dialog);
  dialog.exec();
  // The window that was active gets the keyboard back, also where no window
  // manager hands it back by itself.
  if (wasActive != nullptr && wasActive->isVisible()) wasActive->activateWindow();
}

}  // namespace tallyvon
