// The window at a display scale factor: Qt scales the widgets and their
// fonts, whose heights are device-independent pixels, so the picture is the
// same at every factor, only finer; the form counts the screen's own pixels
// (the description grown by the factor, the layout on the real client
// width, the settings file's width and place). The test command runs these
// tests once more with QT_SCALE_FACTOR=1.25 and 2.

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <string>
#include <utility>

#include "tests/window/window_fixture.h"
#include "window/form/form_description.h"
#include "window/form/proportional_layout.h"
#include "window/form/view_modes.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

qreal expectedScale() {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && factor > 0 ? factor : 1.0;
}

TEST_F(WindowTest, ScaleFactorScalesTheWholeWindow) {
  const qreal scale = expectedScale();
  // The file's width is the screen's pixels: 360 of Qt's at every factor.
  QtWindow& form = open(bothViews(qRound(360 * scale)));
  EXPECT_DOUBLE_EQ(form.devicePixelRatio(), scale);
  EXPECT_EQ(form.form().scale().textHeight(), qRound(12 * scale));
  EXPECT_EQ(form.size(), QSize(360, kKeypadClientHeight));
  EXPECT_EQ(form.form().clientSize(),
            (WindowSize{qRound(360 * scale), qRound(kKeypadClientHeight * scale)}));
  const QImage picture = form.grab().toImage();
  EXPECT_EQ(picture.size(), QSize(qRound(360 * scale), qRound(kKeypadClientHeight * scale)));
  // Font heights are the description's, in the same pixels as the widgets.
  EXPECT_EQ(QFontInfo(form.edit("e1")->font()).pixelSize(), 12);
  EXPECT_EQ(QFontInfo(form.button("bAns")->font()).pixelSize(), 17);
}

// The layout's formulas run on the client width in the screen's pixels,
// and the close saves that width and the place in them: a first start
// opens the design grown by the factor and saves its width as pixels.
TEST_F(WindowTest, ScaleFactorLaysOutAndSavesInTheScreensPixels) {
  const qreal scale = expectedScale();
  QtWindow& form = open("[Window]\nLeft=100\nTop=100\nOnKey=1\nOnMem=1\n");
  const int width = form.form().clientSize().width;
  EXPECT_EQ(width, qRound(300 * scale));
  EXPECT_EQ(form.form().bounds("e1").width, proportion(width, 4, 3) - 12);
  EXPECT_EQ(form.form().bounds("l1").width, proportion(width, 4) - 6);
  // Neighbours meet in Qt's pixels too.
  EXPECT_EQ(form.control("bb8")->geometry().right() + 1, form.control("bb9")->x());
  EXPECT_EQ(form.control("p1")->geometry().right() + 1, form.control("Pbar")->x());
  // The place is the screen's pixels.
  EXPECT_EQ(form.pos(), QPoint(qRound(100 / scale), qRound(100 / scale)));
  EXPECT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  for (const std::string& line :
       {std::string("Left=100"), std::string("Top=100"), "width=" + std::to_string(width)}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(WindowTest, ScaleFactorLeavesEveryCaptionAndTextLineInsideItsControl) {
  QtWindow& form = open(bothViews(qRound(360 * expectedScale())));
  for (const ControlDescription& description : formControls()) {
    QWidget* control = form.control(description.name);
    const QFontMetrics metrics(control->font());
    const std::string name(description.name);
    if (description.kind == ControlKind::kButton) {
      const auto* button = static_cast<QPushButton*>(control);
      EXPECT_LE(metrics.horizontalAdvance(button->text()), button->width()) << name;
      EXPECT_LE(metrics.height(), button->height()) << name;
    } else if (description.kind == ControlKind::kEdit &&
               description.editStyle == EditStyle::kFramed) {
      EXPECT_LE(metrics.height(), control->height()) << name;
    }
  }
}

// The rows of a picture that hold ink: pixels clearly darker than the
// background in its top left corner.
std::pair<int, int> inkRows(const QImage& picture) {
  const int background = qGray(picture.pixel(0, 0));
  int first = -1;
  int last = -1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (background - qGray(picture.pixel(x, y)) > 64) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(WindowTest, ScaleFactorLeavesTheResultsDigitsWhole) {
  // The result field is one line of the font high, without a frame: its
  // text must neither touch its top nor its bottom edge.
  QtWindow& form = open(bothViews(qRound(360 * expectedScale())));
  form.edit("l1")->setText("-1234567.89E8");
  const QImage picture = form.edit("l1")->grab().toImage();
  const auto [first, last] = inkRows(picture);
  ASSERT_GE(first, 0) << "no text drawn";
  EXPECT_GT(first, 0);
  EXPECT_LT(last, picture.height() - 1);
}

}  // namespace
}  // namespace tallyvon
