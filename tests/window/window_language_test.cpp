// Qt's own texts in Japanese beside the program's Japanese menu, and English
// where Qt's Japanese catalogue is missing.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTranslator>
#include <QWindow>

#include "tests/window/window_fixture.h"
#include "window/qt/line_edit.h"
#include "window/qt/qt_translation.h"

namespace tallyvon {
namespace {

// Right-clicks a field through the window to open its edit menu, then checks the captions with
// Qt's Japanese catalogue installed and without it. Both tests also paste text ending in a line
// break and expect the bare line in the field. The helper closes the menu once its captions are
// read, so a test that wants to use an item has to open the menu again.
QStringList editMenuCaptions(QtWindow& form, LineEdit* field) {
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier,
                    field->mapTo(&form, QPoint(3, 3)));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QStringList captions;
  if (menu == nullptr) return captions;
  for (QAction* item : menu->actions()) {
    // Qt may append the shortcut after a tab: "&Paste\tCtrl+V" gives "&Paste", with the mnemonic
    // mark kept.
    if (!item->isSeparator()) captions << item->text().section(u'\t', 0, 0);
  }
  menu->close();
  return captions;
}

// One character above 0x7F is enough for false, so a caption ending in "(&P)" still counts as
// Japanese; an empty text is ASCII.
bool isAscii(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() > 0x7F) return false;
  }
  return true;
}

class QtLanguageTest : public WindowTest {
 protected:
  void TearDown() override {
    // The application outlives the test, so a translator left installed would reach the menus of
    // later tests.
    if (translator_ != nullptr) QCoreApplication::removeTranslator(translator_);
    delete translator_;
    WindowTest::TearDown();
  }
  QTranslator* translator_ = nullptr;
};

TEST_F(QtLanguageTest, EditMenuIsJapaneseWithQtsCatalogue) {
  translator_ = installQtJapanese(*QCoreApplication::instance());
  ASSERT_NE(translator_, nullptr) << "no " << kQtJapaneseCatalogue << ".qm in "
                                  << qtTranslationsFolder().toStdString()
                                  << " (Debian's qt6-translations-l10n, scripts/deps)";
  QtWindow& form = open(bothViews());
  const QStringList captions = editMenuCaptions(form, form.edit("e1"));
  // Must stop here on an empty list, over which the loop below would pass without checking
  // anything.
  ASSERT_EQ(captions.size(), 7);  // undo, redo, cut, copy, paste, delete, select all
  for (const QString& caption : captions) {
    EXPECT_FALSE(isAscii(caption)) << caption.toStdString();
  }
  EXPECT_TRUE(captions.contains(QString::fromUtf8("貼り付け(&P)")))
      << captions.join(" / ").toStdString();

  // Its paste item pastes one line.
  QGuiApplication::clipboard()->setText("7+7\n");
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier,
                    form.edit("e1")->mapTo(&form, QPoint(3, 3)));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(pasteItem(*menu), nullptr);
  pasteItem(*menu)->trigger();
  // Triggering the action directly does not close the menu as a click would.
  menu->close();
  EXPECT_EQ(form.edit("e1")->text(), "7+7");
}

TEST_F(QtLanguageTest, WithoutTheCatalogueQtStaysEnglishAndPastingWorks) {
  EXPECT_EQ(installQtJapanese(*QCoreApplication::instance(), dir_.filePath("no-such-folder")),
            nullptr);
  QtWindow& form = open(bothViews());
  const QStringList captions = editMenuCaptions(form, form.edit("s1"));
  EXPECT_TRUE(captions.contains("&Paste")) << captions.join(" / ").toStdString();
  QGuiApplication::clipboard()->setText("4\r\n");
  QTest::keyClick(form.edit("e1"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.edit("e1")->text(), "4");
}

}  // namespace
}  // namespace tallyvon
