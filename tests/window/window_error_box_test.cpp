// The real error box, not the captured one: modal over the window, with the
// application title, the message and its point, the error icon and one OK
// button; closed, it hands the window back as it was.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "tests/window/window_fixture.h"
#include "window/qt/application_title.h"
#include "window/qt/error_box.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

struct SeenBox {
  bool shown = false;
  QWidget* owner = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString caption;
  QString text;
  QRect frame;             // the box on the screen
  QRect screen;            // the screen's available area
  QString labelText;       // what its text label shows
  bool labelFits = false;  // the label's width fits the visible width
};

// Looks at the box that is up once the event loop runs, then presses OK.
void inspectAndCloseTheBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.shown = true;
    seen.owner = box->parentWidget();
    seen.modality = box->windowModality();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.frame = box->frameGeometry();
    seen.screen = box->screen()->availableGeometry();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      seen.labelText = label->text();
      auto* area = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
      seen.labelFits = area != nullptr && label->width() <= area->viewport()->width();
    }
    box->button(QMessageBox::Ok)->click();
  });
}

TEST_F(WindowTest, RealErrorBoxIsModalOverTheWindowAndGivesItBack) {
  QtWindow& form = open(bothViews());
  setErrorBoxPresenter({});
  form.edit("e1")->setText("5/0");
  focus(form.edit("e1"));
  SeenBox seen;
  inspectAndCloseTheBox(seen);
  QTest::keyClick(form.edit("e1"), Qt::Key_Return);  // returns once the box is closed

  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.owner, &form);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(seen.caption, runningApplicationTitle());
  EXPECT_EQ(seen.text, QString::fromUtf8("0 による浮動小数点数除算."));

  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(focused(), "e1");
  EXPECT_EQ(form.edit("e1")->text(), "5/0");
}

// A conversion error on a number of 5,000 digits: the box stays on the
// screen and shows every digit, in lines that fit it, at every scale factor
// (the test command runs the ScaleFactor tests at 1, 1.25 and 2).
TEST_F(WindowTest, ScaleFactorKeepsALongErrorBoxWithinTheScreen) {
  QtWindow& form = open(bothViews());
  setErrorBoxPresenter({});
  const QString number = "1." + QString(4996, u'7') + ".5";
  form.edit("e1")->setText(number);
  focus(form.edit("e1"));
  SeenBox seen;
  inspectAndCloseTheBox(seen);
  QTest::keyClick(form.edit("e1"), Qt::Key_Return);

  ASSERT_TRUE(seen.shown);
  const QString message = "'" + number + QString::fromUtf8("' は浮動小数点数ではありません.");
  EXPECT_TRUE(seen.screen.contains(seen.frame))
      << "box " << seen.frame.x() << "," << seen.frame.y() << " " << seen.frame.width() << "x"
      << seen.frame.height() << " on " << seen.screen.width() << "x" << seen.screen.height();
  EXPECT_GT(seen.labelText.count(u'\n'), 10);
  EXPECT_EQ(QString(seen.labelText).remove(u'\n'), message);
  EXPECT_TRUE(seen.labelFits);
}

}  // namespace
}  // namespace tallyvon
