// The real error box, not the captured one: modal over the window, with the
// application title, the message and its point, the error icon and one OK
// button; closed, it hands the window back as it was.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/window/window_fixture.h"
#include "window/application_title.h"
#include "window/error_box.h"
#include "window/line_edit.h"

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
    box->button(QMessageBox::Ok)->click();
  });
}

TEST_F(WindowTest, RealErrorBoxIsModalOverTheWindowAndGivesItBack) {
  TForm1& form = open(bothViews());
  setErrorBoxPresenter({});
  form.e1->setText("5/0");
  focus(form.e1);
  SeenBox seen;
  inspectAndCloseTheBox(seen);
  QTest::keyClick(form.e1, Qt::Key_Return);  // returns once the box is closed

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
  EXPECT_EQ(form.e1->text(), "5/0");
}

}  // namespace
}  // namespace tallyvon
