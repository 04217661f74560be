// The window at a display scale factor: Qt scales the geometry, and the
// fonts, whose heights are device-independent pixels, scale with it, so the
// picture is the same at every factor, only finer. The test command runs
// these tests once more with QT_SCALE_FACTOR=2.

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "tests/window/window_fixture.h"
#include "window/form/form_description.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

qreal expectedScale() {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && factor > 0 ? factor : 1.0;
}

TEST_F(WindowTest, ScaleFactorScalesTheWholeWindow) {
  QtWindow& form = open(bothViews(360));
  const qreal scale = expectedScale();
  EXPECT_DOUBLE_EQ(form.devicePixelRatio(), scale);
  // Geometry stays in the description's pixels; the picture has more of them.
  EXPECT_EQ(form.size(), QSize(360, 90));
  const QImage picture = form.grab().toImage();
  EXPECT_EQ(picture.size(), QSize(qRound(360 * scale), qRound(90 * scale)));
  // Font heights are the description's, in the same pixels as the geometry.
  EXPECT_EQ(QFontInfo(form.edit("e1")->font()).pixelSize(), 12);
  EXPECT_EQ(QFontInfo(form.button("bAns")->font()).pixelSize(), 17);
}

TEST_F(WindowTest, ScaleFactorLeavesEveryCaptionAndTextLineInsideItsControl) {
  QtWindow& form = open(bothViews(360));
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
  QtWindow& form = open(bothViews(360));
  form.edit("l1")->setText("-1234567.89E8");
  const QImage picture = form.edit("l1")->grab().toImage();
  const auto [first, last] = inkRows(picture);
  ASSERT_GE(first, 0) << "no text drawn";
  EXPECT_GT(first, 0);
  EXPECT_LT(last, picture.height() - 1);
}

}  // namespace
}  // namespace tallyvon
