// Takes the screenshots of the window in docs/. Run it on a real display
// (Xvfb will do): the picture is what the X server shows, grabbed from the
// screen. scripts/screenshots makes every picture of docs/ with it:
//
//   tool=build/tools/tallyvon_window_screenshot
//   xvfb-run -a -s "-screen 0 1024x768x24" $tool docs/window-both-views.png
//   xvfb-run -a -s "-screen 0 1024x768x24" $tool --long-result docs/window-long-result.png
//
// The default picture: both views on, a line evaluated, two memory slots
// filled. --long-result: at the default width, 2/3 evaluated and stored in
// the first slot, and a long number loaded into the third: each field shows
// its number from the first digit. --history: both views and the history
// band, after a few lines evaluated from the keyboard.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "engine/decimal_separator.h"
#include "engine/float_environment.h"
#include "window/form/control_names.h"
#include "window/qt/line_edit.h"
#include "window/qt/qt_window.h"

int main(int argc, char** argv) {
  using namespace tallyvon;
  QApplication app(argc, argv);
  const bool longResult = argc == 3 && std::strcmp(argv[1], "--long-result") == 0;
  const bool history = argc == 3 && std::strcmp(argv[1], "--history") == 0;
  if (argc != 2 && !longResult && !history) {
    std::fprintf(stderr, "usage: %s [--long-result | --history] OUTPUT.png\n", argv[0]);
    return 2;
  }
  const char* output = argv[argc - 1];
  initFloatEnvironment();
  readDecimalSeparatorFromLocale();

  QTemporaryDir dir;
  const QString settings = dir.filePath("tallyvon.ini");
  QFile file(settings);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  if (history) {
    file.write(
        "[Window]\nLeft=24\nTop=24\nwidth=360\nOnTop=0\nOnKey=1\nOnMem=1\nOnHist=1\n"
        "KeepHistory=0\n[Memory]\nmemory1=3\nmemory2=12.5\nmemory3=\n");
  } else if (longResult) {
    file.write(
        "[Window]\nLeft=24\nTop=24\nwidth=300\nOnTop=0\nOnKey=1\nOnMem=1\n"
        "[Memory]\nmemory1=\nmemory2=\nmemory3=1234.5678\n");
  } else {
    file.write(
        "[Window]\nLeft=24\nTop=24\nwidth=360\nOnTop=0\nOnKey=1\nOnMem=1\n"
        "[Memory]\nmemory1=3\nmemory2=12.5\nmemory3=\n");
  }
  file.close();

  QtWindow form(settings.toStdString());
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  if (history) {
    form.edit(controls::kInputLine)->setFocus();
    for (const char* line : {"1+2*3", "12.5*4", "100/8", "2/3", "1234*5678", "7-9"}) {
      form.edit(controls::kInputLine)->selectAll();
      QTest::keyClicks(form.edit(controls::kInputLine), line);
      QTest::keyClick(form.edit(controls::kInputLine), Qt::Key_Return);
    }
  } else if (longResult) {
    form.edit(controls::kInputLine)->setFocus();
    QTest::keyClicks(form.edit(controls::kInputLine), "2/3");
    QTest::keyClick(form.edit(controls::kInputLine), Qt::Key_Return);
    QTest::mouseClick(form.button(controls::kStore1), Qt::LeftButton);
  } else {
    for (QPushButton* key : {form.button(controls::kRecall2), form.button(controls::kTimes),
                             form.button(controls::kDigit3), form.button(controls::kEquals)}) {
      QTest::mouseClick(key, Qt::LeftButton);
    }
  }
  form.edit(controls::kInputLine)->setFocus();
  QTest::qWait(300);

  const QRect frame = form.frameGeometry();
  const QPixmap shot =
      form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (!shot.save(QString::fromLocal8Bit(output))) return 1;
  std::printf("saved %dx%d\n", shot.width(), shot.height());
  return 0;
}
