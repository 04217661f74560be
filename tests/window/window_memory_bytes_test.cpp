// Memory texts that are not UTF-8 (files from other machines, editors that
// save Latin-1 or Shift-JIS) pass through the window byte for byte, and a
// text that the user types comes back as typed.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "tests/common/first_run_settings.h"
#include "tests/window/window_fixture.h"
#include "window/qt/line_edit.h"

namespace tallyvon {
namespace {

struct MemoryBytesCase {
  const char* name;
  std::string memory1;
  std::string memory2;
  std::string memory3;
  QString shown1;  // what s1 shows
};

std::string settingsWithMemory(const MemoryBytesCase& c) {
  return "[Window]\nLeft=100\nTop=50\nwidth=300\nOnTop=0\nOnKey=0\nOnMem=1\n"
         "[Memory]\nmemory1=" +
         c.memory1 + "\nmemory2=" + c.memory2 + "\nmemory3=" + c.memory3 + "\n" +
         testing::memoryLines({}, "\n", 4);
}

std::string fileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

class WindowMemoryBytes : public WindowTest,
                          public ::testing::WithParamInterface<MemoryBytesCase> {};

// The file is written in the form a save writes, so that a load and a save
// that change nothing must leave it the same to the byte.
TEST_P(WindowMemoryBytes, LoadAndSaveKeepEveryByte) {
  const MemoryBytesCase& c = GetParam();
  const std::string before = settingsWithMemory(c);
  QtWindow& form = open(before);
  EXPECT_EQ(form.edit("s1")->text(), c.shown1);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(fileBytes(settingsFile()), before);
  EXPECT_TRUE(boxes_.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowMemoryBytes,
    ::testing::Values(
        MemoryBytesCase{"Latin1",     "caf\xE9",   "\xE9t\xE9",         "na\xEFve",   u"caf\xDCE9"_qs},
        MemoryBytesCase{"ShiftJis",   "\x82\xA0",  "\x95\x5C\x8E\xA6",  "\x93\x64\x91\xEC", u"\xDC82\xDCA0"_qs},
        MemoryBytesCase{"Invalid",    "\x80" "1",  "1\xE3\x81",         "\xC0\xAF\xFF", u"\xDC80" u"1"_qs},
        MemoryBytesCase{"Lookalikes", "\\xE9",     "C:\\temp",          "\\x5C",      u"\\xE9"_qs},
        MemoryBytesCase{"Utf8",       "メモリ",    "\xEF\xBB\xBF" "1",  "12.5",       u"メモリ"_qs},
        // Held as U+DC00, as a Windows field must hold it.
        MemoryBytesCase{"NulByte",    std::string("ab\0cd", 5), "1", "", u"ab\xDC00" u"cd"_qs}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Keys and clicks as the desktop delivers them, through the window.
void type(QtWindow& form, const char* keys) {
  for (; *keys != 0; ++keys) QTest::keyClick(form.windowHandle(), *keys);
}
void key(QtWindow& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(form.windowHandle(), key, modifiers);
}
void clickInto(QtWindow& form, QWidget* field) {
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, field->mapTo(&form, QPoint(4, 4)));
}

// "∧" copies the slot's text as it shows; "=" then ignores the line in
// silence, as for any character that takes part in no calculation.
TEST_F(WindowTest, RecalledBytesAreShownAndRejectedByTheCharacterRules) {
  QtWindow& form = open(bothViews() + "[Memory]\nmemory1=12\xE9\n");
  EXPECT_EQ(form.edit("s1")->text(), u"12\xDCE9"_qs);
  click(form.button("bs1b"));
  EXPECT_EQ(form.edit("e1")->text(), u"12\xDCE9"_qs);
  click(form.button("bAns"));
  EXPECT_EQ(form.edit("l1")->text(), "");
  EXPECT_TRUE(boxes_.empty());
  // The input line keeps its bytes through a command that rewrites it.
  form.edit("e1")->setText(u"caf\xDCE9"_qs);
  click(form.button("bs2b"));
  EXPECT_EQ(form.edit("e1")->text(), u"caf\xDCE9"_qs);
}

// "BACK" takes a valid character whole and every other byte alone, so each
// press removes exactly one thing that shows: a character or one foreign byte.
TEST_F(WindowTest, BackRemovesOneShownCharacterOrByte) {
  QtWindow& form = open(bothViews() + "[Memory]\nmemory1=1\xC0\x80\xE3\x81\x82\xE3\x81\n");
  click(form.button("bs1b"));
  EXPECT_EQ(form.edit("e1")->text(), u"1\xDCC0\xDC80あ\xDCE3\xDC81"_qs);
  for (const QString& left : {u"1\xDCC0\xDC80あ\xDCE3"_qs, u"1\xDCC0\xDC80あ"_qs,
                              u"1\xDCC0\xDC80"_qs, u"1\xDCC0"_qs, u"1"_qs}) {
    click(form.button("bBack"));
    EXPECT_EQ(form.edit("e1")->text(), left);
  }
}

// A slot that the user edits is saved as the UTF-8 of what it shows.
TEST_F(WindowTest, EditedSlotIsSavedAsItsText) {
  QtWindow& form = open(bothViews() + "[Memory]\nmemory1=caf\xE9\nmemory2=caf\xE9\n");
  form.edit("s2")->setText(u"café \\x5C"_qs);
  EXPECT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory1=caf\xE9"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory2=caf\xC3\xA9 \\x5C"), lines.end());
}

// Typed with the keys, saved, read at the next start: every slot reads as
// typed, escapes and backslashes included.
TEST_F(WindowTest, TypedSlotTextsComeBackAsTyped) {
  const char* const typed[] = {"\\x5C", "\\xE9 C:\\temp", "\\x80\\"};
  QtWindow& form = open(bothViews());
  LineEdit* const fields[] = {form.edit("s1"), form.edit("s2"), form.edit("s3")};
  for (int i = 0; i < 3; ++i) {
    clickInto(form, fields[i]);
    type(form, typed[i]);
    ASSERT_EQ(fields[i]->text(), typed[i]);
  }
  EXPECT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory1=\\x5C"), lines.end());
  QtWindow& again = open();
  EXPECT_EQ(again.edit("s1")->text(), typed[0]);
  EXPECT_EQ(again.edit("s2")->text(), typed[1]);
  EXPECT_EQ(again.edit("s3")->text(), typed[2]);
}

// A foreign byte is one character of the field: typing beside it, deleting
// next to it, copying and pasting it within the program keep it.
TEST_F(WindowTest, ForeignBytesSurviveTypingAndCopyingAroundThem) {
  QtWindow& form = open(bothViews() + "[Memory]\nmemory1=caf\xE9\n");
  clickInto(form, form.edit("s1"));
  key(form, Qt::Key_End);
  type(form, "1x");
  key(form, Qt::Key_Backspace);
  key(form, Qt::Key_Left);
  key(form, Qt::Key_Left);
  type(form, "2");
  key(form, Qt::Key_Home);
  type(form, "\\");
  ASSERT_EQ(form.edit("s1")->text(),
            u"\\caf2\xDCE9"
            u"1"_qs);
  key(form, Qt::Key_A, Qt::ControlModifier);
  key(form, Qt::Key_C, Qt::ControlModifier);
  clickInto(form, form.edit("s2"));
  key(form, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.edit("s2")->text(), form.edit("s1")->text());
  EXPECT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "memory1=\\caf2\xE9"
                      "1"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "memory2=\\caf2\xE9"
                      "1"),
            lines.end());
}

// A foreign byte is drawn, as the replacement character.
TEST_F(WindowTest, ForeignByteIsDrawnAsTheReplacementCharacter) {
  QtWindow& form = open(bothViews());
  const auto picture = [&](const QString& text) {
    form.edit("s1")->setText(text);
    return form.edit("s1")->grab().toImage();
  };
  const QImage foreign = picture(u"1\xDCE9"_qs);
  EXPECT_EQ(foreign, picture(u"1\uFFFD"_qs));
  EXPECT_NE(foreign, picture(u"1"_qs));
}

}  // namespace
}  // namespace tallyvon
