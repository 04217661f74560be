// `cmake --install` of this build into a temporary prefix: the program, the
// desktop entry (checked by desktop-file-validate, from Debian's
// desktop-file-utils), the icon at every size and the manual pages. The prefix has a space in
// its name, so the desktop entry must quote the program's path.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <string>

namespace tallyvon {
namespace {

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new QTemporaryDir(QDir::tempPath() + "/tallyvon install XXXXXX");
    ASSERT_TRUE(prefix_->isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(TALLYVON_CMAKE_COMMAND,
                  {"--install", TALLYVON_BUILD_DIR, "--prefix", prefix_->path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    installOutput_ = new QString(QString::fromLocal8Bit(install.readAll()));
    installed_ = install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
  }

  static void TearDownTestSuite() {
    delete prefix_;
    delete installOutput_;
    prefix_ = nullptr;
    installOutput_ = nullptr;
  }

  void SetUp() override { ASSERT_TRUE(installed_) << installOutput_->toStdString(); }

  static QString installed(const QString& path) { return prefix_->filePath(path); }

  static QString desktopEntry() { return installed("share/applications/tallyvon.desktop"); }

  static QStringList desktopEntryLines() {
    QFile file(desktopEntry());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
  }

  static inline QTemporaryDir* prefix_ = nullptr;
  static inline QString* installOutput_ = nullptr;
  static inline bool installed_ = false;
};

TEST_F(InstallTest, InstallsTheProgram) {
  const QFileInfo program(installed("bin/tallyvon"));
  EXPECT_TRUE(program.isFile());
  EXPECT_TRUE(program.isExecutable());
}

TEST_F(InstallTest, DesktopEntryNamesTheProgramAndItsIcon) {
  const QStringList lines = desktopEntryLines();
  ASSERT_FALSE(lines.isEmpty()) << desktopEntry().toStdString();
  const QString exec = "Exec=\"" + installed("bin/tallyvon") + "\"";
  for (const QString& expected :
       {QString("[Desktop Entry]"), QString("Type=Application"), QString("Name=Tallyvon"),
        QString::fromUtf8("Name[ja]=Tallyvon 電卓"), QString("Icon=tallyvon"), exec,
        QString("Terminal=false"), QString("Categories=Utility;Calculator;")}) {
    EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
  }
  for (const char* key : {"Comment=", "Comment[ja]="}) {
    EXPECT_EQ(
        lines.filter(QRegularExpression(QString("^") + QRegularExpression::escape(key) + ".+"))
            .size(),
        1)
        << key;
  }
}

TEST_F(InstallTest, DesktopEntryValidates) {
  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  if (validator.isEmpty()) {
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  }
  QProcess validate;
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, {desktopEntry()});
  ASSERT_TRUE(validate.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(validate.readAll());
  EXPECT_EQ(validate.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

class InstalledIconTest : public InstallTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstalledIconTest, IsAnImageOfItsSize) {
  const int size = GetParam();
  const QString path = installed(QString("share/icons/hicolor/%1x%1/apps/tallyvon.png").arg(size));
  const QImage image(path);
  ASSERT_FALSE(image.isNull()) << path.toStdString();
  EXPECT_EQ(image.size(), QSize(size, size));
  EXPECT_TRUE(image.hasAlphaChannel());
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, InstalledIconTest,
                         ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

TEST_F(InstallTest, InstallsTheScalableIcon) {
  QFile file(installed("share/icons/hicolor/scalable/apps/tallyvon.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&file);
  ASSERT_TRUE(svg.readNextStartElement());
  EXPECT_EQ(svg.name(), QString("svg"));
  EXPECT_EQ(svg.attributes().value("viewBox"), QString("0 0 32 32"));
  while (!svg.atEnd()) svg.readNext();
  EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
}

// Both pages, with this version; tallyvon(1) says where this build (which
// keeps the settings file beside the program) keeps it.
TEST_F(InstallTest, InstallsTheManualPages) {
  for (const QString page : {"tallyvon.1", "tallyvon-eval.1"}) {
    QFile file(installed("share/man/man1/" + page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(".TH ")) << page.toStdString();
    EXPECT_TRUE(text.contains("\"Tallyvon " TALLYVON_VERSION "\"")) << page.toStdString();
    EXPECT_FALSE(text.contains(u'@')) << page.toStdString();
    if (page == "tallyvon.1") {
      EXPECT_TRUE(text.contains("beside the program")) << text.toStdString();
      EXPECT_FALSE(text.contains(".config")) << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace tallyvon
