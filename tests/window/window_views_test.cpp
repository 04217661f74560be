// View modes, size limits and the proportional layout on the real window.

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string_view>
#include <vector>

#include "tests/window/window_fixture.h"
#include "window/form/view_modes.h"
#include "window/qt/bevel_box.h"
#include "window/qt/line_edit.h"
#include "window/qt/panel.h"

namespace tallyvon {
namespace {

// The height the description gives a control.
int describedHeight(std::string_view name) { return findControl(name)->bounds.height; }

void expectViewState(const QtWindow& form, bool keypad, bool memory) {
  const ViewState s = viewState(keypad, memory);
  EXPECT_EQ(form.menuItem("popKey")->isChecked(), keypad);
  EXPECT_EQ(form.menuItem("popMem")->isChecked(), memory);
  EXPECT_EQ(form.height(), s.clientHeight);
  EXPECT_EQ(form.minimumHeight(), s.minHeight);
  EXPECT_EQ(form.maximumHeight(), s.maxHeight);
  EXPECT_EQ(form.minimumWidth(), s.minWidth);
  EXPECT_EQ(form.maximumWidth(), QWIDGETSIZE_MAX);
  EXPECT_EQ(form.form().sizeLimits(), (SizeLimitValues{s.minWidth, 0, s.minHeight, s.maxHeight}));
  EXPECT_GE(form.width(), s.minWidth);
  EXPECT_EQ(!form.control("p2")->isHidden(), s.memoryPanelsShown);
  EXPECT_EQ(!form.control("Pbar")->isHidden(), s.memoryPanelsShown);
  EXPECT_FALSE(form.control("p1")->isHidden());  // the keypad is hidden by the height alone
}

TEST_F(WindowTest, SwitchingWalksThroughEveryRowOfTheStateTable) {
  QtWindow& form = open(views(false, false, 150));
  expectViewState(form, false, false);
  EXPECT_EQ(form.width(), 150);

  form.menuItem("popKey")->trigger();
  expectViewState(form, true, false);
  EXPECT_EQ(form.width(), 200);  // widened to the new minimum
  EXPECT_EQ(form.control("p1")->width(), 200);

  form.menuItem("popMem")->trigger();
  expectViewState(form, true, true);
  EXPECT_EQ(form.width(), 300);
  EXPECT_EQ(form.control("p1")->width(), 200);
  EXPECT_EQ(form.control("p2")->geometry(), QRect(205, 30, 95, describedHeight("p2")));

  form.menuItem("popKey")->trigger();
  expectViewState(form, false, true);
  EXPECT_EQ(form.width(), 300);  // hiding the keypad never narrows the window

  form.menuItem("popMem")->trigger();
  expectViewState(form, false, false);
  EXPECT_EQ(form.width(), 300);
}

TEST_F(WindowTest, MemoryViewWithoutTheKeypadOnlyFlipsTheMarkAndThePanels) {
  QtWindow& form = open();
  const QSize before = form.size();
  form.menuItem("popMem")->trigger();
  expectViewState(form, false, true);
  EXPECT_EQ(form.size(), before);
  form.menuItem("popKey")->trigger();
  expectViewState(form, true, true);
  EXPECT_EQ(form.width(), 300);
}

TEST_F(WindowTest, HidingTheMemoryKeepsTheWidthAndTheKeypadTakesIt) {
  QtWindow& form = open(bothViews(400));
  form.menuItem("popMem")->trigger();
  expectViewState(form, true, false);
  EXPECT_EQ(form.width(), 400);
  EXPECT_EQ(form.control("p1")->geometry(), QRect(0, 30, 400, describedHeight("p1")));
  EXPECT_EQ(form.button("bAns")->geometry(), QRect(0, 0, 240, 20));
  EXPECT_EQ(form.button("bb0")->geometry(), QRect(360, 40, 40, 20));
}

TEST_F(WindowTest, SavedWidthBelowTheMinimumIsRaised) {
  QtWindow& form = open(bothViews(100));
  EXPECT_EQ(form.width(), kMinClientWidthBothViews);
}

TEST_F(WindowTest, HeightCannotBeChangedInAnyView) {
  QtWindow& form = open(bothViews());
  form.resize(500, 300);
  EXPECT_EQ(form.size(), QSize(500, kKeypadClientHeight));
  form.menuItem("popKey")->trigger();
  form.resize(500, 10);
  EXPECT_EQ(form.size(), QSize(500, 30));
}

TEST_F(WindowTest, LayoutFollowsTheWidthAtFourHundred) {
  QtWindow& form = open(bothViews(400));
  EXPECT_EQ(form.edit("e1")->geometry(), QRect(5, 5, 288, 20));
  EXPECT_EQ(form.control("Bevel1")->geometry(), QRect(0, 0, 298, 29));
  EXPECT_EQ(form.control("pAns")->geometry(), QRect(300, 0, 100, 29));
  EXPECT_EQ(form.edit("l1")->geometry(), QRect(3, 8, 94, 12));
  EXPECT_EQ(form.control("p1")->geometry(), QRect(0, 30, 266, describedHeight("p1")));
  EXPECT_EQ(form.control("Pbar")->geometry(), QRect(266, 30, 5, describedHeight("Pbar")));
  EXPECT_EQ(form.control("p2")->geometry(), QRect(271, 30, 129, describedHeight("p2")));
  EXPECT_EQ(form.button("bs3c")->geometry(), QRect(38, 40, 19, 20));
  EXPECT_EQ(form.edit("s2")->geometry(), QRect(57, 20, 72, 20));
  EXPECT_EQ(form.button("bBack")->geometry(), QRect(212, 0, 54, 20));
  EXPECT_EQ(form.button("bb4")->geometry(), QRect(79, 40, 27, 20));
  EXPECT_EQ(form.button("bb00")->geometry(), QRect(239, 20, 27, 20));
}

TEST_F(WindowTest, ResizingByHandRunsTheLayout) {
  QtWindow& form = open(bothViews());
  form.resize(1275, kKeypadClientHeight);
  EXPECT_EQ(form.control("p2")->width(), 420);
  EXPECT_EQ(form.button("bs1b")->geometry(), QRect(62, 0, 62, 20));
  EXPECT_EQ(form.edit("s1")->geometry(), QRect(186, 0, 234, 20));
  form.resize(1276, kKeypadClientHeight);
  EXPECT_EQ(form.button("bs1b")->geometry(), QRect(63, 0, 63, 20));
}

struct MaximiseCase {
  const char* name;
  Qt::WindowState state;
};

void PrintTo(const MaximiseCase& c, std::ostream* out) { *out << c.name; }

class MaximiseTest : public WindowTest, public ::testing::WithParamInterface<MaximiseCase> {};

TEST_P(MaximiseTest, WindowGoesBackToItsNormalSizeAndPlaceAndSavesThem) {
  QtWindow& form = open(bothViews(320));
  const QRect before = form.geometry();
  const QRect frameBefore = form.frameGeometry();
  const QRect s2Before = form.edit("s2")->geometry();
  // As a window manager does it: the platform reports the new state.
  form.windowHandle()->setWindowStates(GetParam().state);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return form.windowHandle()->windowStates() == Qt::WindowNoState && form.geometry() == before;
  })) << "size "
      << form.width() << "x" << form.height();
  EXPECT_EQ(form.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
  EXPECT_EQ(form.frameGeometry(), frameBefore);
  EXPECT_EQ(form.edit("s2")->geometry(), s2Before);  // the layout followed back
  ASSERT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "width=320"), lines.end());
}

INSTANTIATE_TEST_SUITE_P(States, MaximiseTest,
                         ::testing::Values(MaximiseCase{"Maximised", Qt::WindowMaximized},
                                           MaximiseCase{"FullScreen", Qt::WindowFullScreen}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window manager maximises the window in one direction (EWMH
// _NET_WM_STATE_MAXIMIZED_HORZ or _VERT alone), which Qt does not report: a
// desktop of the test's own holds the states and records what is asked back.
struct OneWayCase {
  const char* name;
  ManagerStates states;
  QRect maximised;  // where the manager puts the window
};

void PrintTo(const OneWayCase& c, std::ostream* out) { *out << c.name; }

class OneWayMaximiseTest : public WindowTest, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWayMaximiseTest, IsAskedBackAtOnceAndNeverSaved) {
  const OneWayCase& c = GetParam();
  QtWindow& form = open("[Window]\nLeft=100\nTop=50\nwidth=320\nOnKey=1\nOnMem=1\n");
  ManagerStates held;
  std::vector<ManagerStates> asked;
  form.setManagerStateAccess({[&](const QWidget*) { return held; },
                              [&](const QWidget*, ManagerStates s) { asked.push_back(s); }});
  // Moved by hand to its normal place, then maximised.
  form.move(120, 60);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.pos() == QPoint(120, 60); }));
  QTest::qWait(20);
  held = c.states;
  form.move(c.maximised.topLeft());
  form.resize(c.maximised.size());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }));
  EXPECT_EQ(asked.back(), c.states);
  // Closed before the manager has taken it back: the place and width from
  // before the maximise are saved.
  ASSERT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  for (const char* line : {"Left=120", "Top=60", "width=320"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, OneWayMaximiseTest,
    ::testing::Values(OneWayCase{"Across", {true, false}, QRect(0, 60, 1280, kKeypadClientHeight)},
                      OneWayCase{"Down", {false, true}, QRect(120, 0, 320, kKeypadClientHeight)},
                      OneWayCase{"Both", {true, true}, QRect(0, 0, 1280, kKeypadClientHeight)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, MinimisedWindowStaysMinimised) {
  QtWindow& form = open(bothViews());
  form.windowHandle()->setWindowStates(Qt::WindowMinimized);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMinimized(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.isMinimized());
}

TEST_F(WindowTest, StayOnTopKeepsThePlaceAndStaysShown) {
  QtWindow& form = open(bothViews());
  const QPoint place = form.pos();
  form.menuItem("popFront")->trigger();
  EXPECT_TRUE(form.menuItem("popFront")->isChecked());
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.pos(), place);
  form.menuItem("popFront")->trigger();
  EXPECT_FALSE(form.menuItem("popFront")->isChecked());
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.size(), QSize(300, kKeypadClientHeight));
}

TEST_F(WindowTest, StayOnTopFromTheSettingsFile) {
  QtWindow& form = open("[Window]\nOnTop=1\n");
  EXPECT_TRUE(form.menuItem("popFront")->isChecked());
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace tallyvon
