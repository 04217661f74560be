// Takes the README's screenshot of the window: both views on, a line
// evaluated, two memory slots filled. Run it on a real display (Xvfb will
// do): the picture is what the X server shows, grabbed from the screen.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" \
//     build/tests/window/tallyvon_window_screenshot docs/window-both-views.png

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "engine/decimal_separator.h"
#include "engine/float_environment.h"
#include "window/line_edit.h"
#include "window/tform1.h"

int main(int argc, char** argv) {
  using namespace tallyvon;
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  initFloatEnvironment();
  readDecimalSeparatorFromLocale();

  QTemporaryDir dir;
  const QString settings = dir.filePath("tallyvon.ini");
  QFile file(settings);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(
      "[Window]\nLeft=24\nTop=24\nwidth=360\nOnTop=0\nOnKey=1\nOnMem=1\n"
      "[Memory]\nmemory1=3\nmemory2=12.5\nmemory3=\n");
  file.close();

  TForm1 form(settings.toStdString());
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  for (QPushButton* key : {form.bs2b, form.bbMalt, form.bb3, form.bAns}) {
    QTest::mouseClick(key, Qt::LeftButton);
  }
  form.e1->setFocus();
  QTest::qWait(300);

  const QRect frame = form.frameGeometry();
  const QPixmap shot =
      form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (!shot.save(QString::fromLocal8Bit(argv[1]))) return 1;
  std::printf("saved %dx%d\n", shot.width(), shot.height());
  return 0;
}
