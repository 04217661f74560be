// The application title with Qt's lower-casing of every character after the
// first, the non-ASCII ones included.

#include "window/qt/application_title.h"

#include <gtest/gtest.h>

namespace tallyvon {
namespace {

TEST(QtApplicationTitleTest, LowersEveryCharacterButTheFirst) {
  EXPECT_EQ(applicationTitle(QString::fromUtf8("D:\\Apps\\TOOLBOX.EXE")), QString("Toolbox"));
  EXPECT_EQ(applicationTitle(QString::fromUtf8("/opt/ÉCRAN-ÄÖÜ.bin")),
            QString::fromUtf8("Écran-äöü"));
  EXPECT_EQ(applicationTitle(QString::fromUtf8("/opt/ΣΟΦΙΑ")), QString::fromUtf8("Σοφια"));
}

}  // namespace
}  // namespace tallyvon
