// Start-up, closing, saving and the program without a display.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFontInfo>
#include <QIcon>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/common/first_run_settings.h"
#include "tests/window/window_fixture.h"
#include "window/qt/application_title.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

using Lines = std::vector<std::string>;

TEST_F(WindowTest, FirstStartShowsTheTopRowWithTheFocusOnTheInputLine) {
  QtWindow& form = open();
  EXPECT_EQ(form.windowTitle(), "Tallyvon");
  EXPECT_EQ(form.pos(), QPoint(664, 18));
  EXPECT_EQ(form.size(), QSize(300, 30));
  EXPECT_EQ(focused(), "e1");
  EXPECT_EQ(QApplication::focusWidget(), form.edit("e1"));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(form.menuItem("popFront")->isChecked() || form.menuItem("popKey")->isChecked() ||
               form.menuItem("popMem")->isChecked());
  EXPECT_EQ(form.edit("s1")->text(), "");
}

TEST_F(WindowTest, IconAndFontsComeWithTheProgram) {
  QtWindow& form = open();
  const QIcon icon(":/tallyvon/mainicon.png");
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
  EXPECT_TRUE(form.windowIcon().availableSizes().contains(QSize(32, 32)));

  EXPECT_EQ(form.edit("e1")->font().pixelSize(), 12);
  EXPECT_EQ(form.button("bAns")->font().pixelSize(), 17);
  EXPECT_TRUE(form.button("bAns")->font().bold());
  EXPECT_EQ(form.button("bbDot")->font().pixelSize(), 8);
  EXPECT_EQ(form.button("bs1a")->font().family(), QString::fromUtf8("ＭＳ ゴシック"));
  EXPECT_EQ(form.button("bs1b")->font().family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
  // A Japanese gothic font stands in for the faces that are not installed.
  const QString fixed = QFontInfo(form.button("bs1a")->font()).family();
  const QString proportional = QFontInfo(form.edit("e1")->font()).family();
  EXPECT_TRUE(
      QFont::substitutes(QString::fromUtf8("ＭＳ ゴシック")).contains(fixed, Qt::CaseInsensitive))
      << fixed.toStdString();
  EXPECT_TRUE(QFont::substitutes(QString::fromUtf8("ＭＳ Ｐゴシック"))
                  .contains(proportional, Qt::CaseInsensitive))
      << proportional.toStdString();
}

TEST_F(WindowTest, ImmediateCloseWritesTheFirstRunFile) {
  QtWindow& form = open();
  EXPECT_FALSE(settingsFileExists());
  EXPECT_TRUE(form.close());
  EXPECT_EQ(settingsLines(), testing::firstRunSettingsLines());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(WindowTest, SettingsComeBackOnTheNextStart) {
  {
    QtWindow& form = open(bothViews(420));
    form.edit("s2")->setText("12.5");
    form.menuItem("popFront")->trigger();
    EXPECT_TRUE(form.close());
  }
  QtWindow& again = open();
  EXPECT_EQ(again.pos(), QPoint(100, 50));
  EXPECT_EQ(again.width(), 420);
  EXPECT_TRUE(again.menuItem("popFront")->isChecked());
  EXPECT_TRUE(again.menuItem("popKey")->isChecked());
  EXPECT_TRUE(again.menuItem("popMem")->isChecked());
  EXPECT_EQ(again.edit("s2")->text(), "12.5");
}

TEST_F(WindowTest, CloseItemOfTheMenuClosesAndSaves) {
  QtWindow& form = open();
  form.menuItem("Close2")->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(settingsLines().size(), testing::firstRunSettingsLines().size());
}

TEST_F(WindowTest, DesktopCloseRequestClosesAndSaves) {
  QtWindow& form = open();
  form.windowHandle()->close();  // the close box, Alt+F4, the task bar
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(settingsLines().size(), testing::firstRunSettingsLines().size());
}

TEST_F(WindowTest, FailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
  // In a folder that is not there: nothing can be written.
  useSettingsPath(dir_.filePath("missing/tallyvon.ini"));
  QtWindow& form = open();
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, runningApplicationTitle());
  EXPECT_EQ(boxes_[0].text,
            dir_.filePath("missing/tallyvon.ini") + QString::fromUtf8(" に書き込めません."));
  // Each further close tries again.
  form.menuItem("Close2")->trigger();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(boxes_.size(), 2u);
  // The window is still usable.
  form.edit("e1")->setText("1+1");
  QTest::keyClick(form.edit("e1"), Qt::Key_Return);
  EXPECT_EQ(form.edit("l1")->text(), "2");
}

TEST_F(WindowTest, EndOfTheDesktopSessionDoesNotSave) {
  QtWindow& form = open();
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(settingsFileExists());
  // The quit leaves the application quitting, and every modal loop that
  // later tests start would end at once; a loop of the application's own
  // clears that, as a program that goes on after its loop would find it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// The program itself, started without anywhere to show its window.
QProcessEnvironment environmentWithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  return env;
}

struct NoDisplayCase {
  const char* name;
  const char* display;  // DISPLAY to set, or empty for none
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndFails) {
  QTemporaryDir dir;
  QProcess program;
  QProcessEnvironment env = environmentWithoutDisplay();
  if (*GetParam().display) env.insert("DISPLAY", GetParam().display);
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(dir.path());
  program.start(TALLYVON_EXECUTABLE, {});
  ASSERT_TRUE(program.waitForFinished(-1));
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
  EXPECT_TRUE(errors.startsWith("tallyvon: ")) << errors.toStdString();
  EXPECT_TRUE(errors.contains("display")) << errors.toStdString();
  EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"NoneNamed", ""},
                                           NoDisplayCase{"NamedButUnreachable", ":4321"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, PlatformArgumentReachesQtAndWinsOverTheEnvironment) {
  QTemporaryDir dir;
  QProcess program;
  QProcessEnvironment env = environmentWithoutDisplay();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(dir.path());
  program.start(TALLYVON_EXECUTABLE, {"-reverse", "-platform", "no-such-platform", "-style", "x"});
  ASSERT_TRUE(program.waitForFinished(-1));
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  EXPECT_NE(program.exitCode(), 0);
  EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
  EXPECT_TRUE(errors.contains("no-such-platform")) << errors.toStdString();
}

}  // namespace
}  // namespace tallyvon

namespace tallyvon {
namespace {

// Another process that holds the settings file's lock for a moment, as a
// second copy of the program saving does: the start waits for it and reads
// the file once it is free.
TEST_F(WindowTest, FileLockedForAMomentAtTheStartIsReadOnceFree) {
  QFile file(settingsFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bothViews(400).c_str());
  file.write("[Memory]\nmemory1=keep\n");
  file.close();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const QByteArray path = QFile::encodeName(settingsFile());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only what a forked child of a threaded program may do.
    const int fd = ::open(path.constData(), O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    const char held = 'h';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    const timespec moment{1, 500'000'000};
    ::nanosleep(&moment, nullptr);
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  QtWindow& form = open();
  EXPECT_EQ(form.width(), 400);
  EXPECT_EQ(form.edit("s1")->text(), "keep");
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace tallyvon

namespace tallyvon {
namespace {

// A settings file that cannot be read at the start (here a folder in its
// place; a file that another program holds past the wait is the same to
// the window): the window starts as built, and the window manager's move as
// it shows the window is not the user's. By the close the file can be read
// again, and it gets what the user changed, and nothing else.
TEST_F(WindowTest, FileUnreadableAtTheStartGetsOnlyWhatTheUserChanged) {
  ASSERT_TRUE(QDir().mkdir(settingsFile()));
  QtWindow& form = open({}, QPoint(500, 18));
  EXPECT_EQ(form.pos(), QPoint(500, 18));
  EXPECT_EQ(form.size(), QSize(300, 30));
  EXPECT_FALSE(form.menuItem("popKey")->isChecked());
  ASSERT_TRUE(QDir().rmdir(settingsFile()));
  QFile file(settingsFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bothViews(400).c_str());
  file.write("[Memory]\nmemory1=keep\nmemory2=\nmemory3=\n");
  file.close();

  form.menuItem("popFront")->trigger();
  form.edit("s2")->setText("7");
  EXPECT_TRUE(form.close());
  EXPECT_EQ(settingsLines(),
            (Lines{"[Window]", "Left=100", "Top=50", "width=400", "OnTop=1", "OnKey=1", "OnMem=1",
                   "[Memory]", "memory1=keep", "memory2=7", "memory3="}));
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace tallyvon

namespace tallyvon {
namespace {

// A place saved on a monitor since unplugged: the window comes up on a
// screen, so that it can be seen and closed.
TEST_F(WindowTest, PlaceOffEveryScreenIsMovedOntoTheScreen) {
  QtWindow& form = open("[Window]\nLeft=-30000\nTop=-30000\n");
  const QRect available = form.screen()->availableGeometry();
  EXPECT_TRUE(available.intersects(form.frameGeometry()))
      << form.frameGeometry().x() << "," << form.frameGeometry().y();
}

}  // namespace
}  // namespace tallyvon

namespace tallyvon {
namespace {

// A settings file saved in UTF-16 with its mark (Notepad's "Unicode"):
// read, and written back in UTF-16, byte for byte where nothing changed.
TEST_F(WindowTest, SettingsFileInUtf16IsReadAndWrittenBackInIt) {
  const QString text = QString::fromUtf8(
      "[Window]\r\nLeft=100\r\nTop=50\r\nwidth=400\r\nOnTop=0\r\nOnKey=1\r\nOnMem=1\r\n"
      "[Memory]\r\nmemory1=電子\r\nmemory2=7\r\n" +
      testing::memoryLines({}, "\r\n", 3));
  QByteArray bytes("\xFF\xFE", 2);
  for (const QChar unit : text) {
    bytes.append(static_cast<char>(unit.unicode() & 0xFF));
    bytes.append(static_cast<char>(unit.unicode() >> 8));
  }
  QFile file(settingsFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  QtWindow& form = open();
  EXPECT_EQ(form.width(), 400);
  EXPECT_EQ(form.edit("s1")->text(), QString::fromUtf8("電子"));
  EXPECT_TRUE(form.close());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

}  // namespace
}  // namespace tallyvon
