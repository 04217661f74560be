// Memory texts that are not UTF-8 (files from other machines, editors that
// save Latin-1 or Shift-JIS) pass through the window byte for byte.

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "window/line_edit.h"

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
         c.memory1 + "\nmemory2=" + c.memory2 + "\nmemory3=" + c.memory3 + "\n";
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
  TForm1& form = open(before);
  EXPECT_EQ(form.s1->text(), c.shown1);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(fileBytes(settingsFile()), before);
  EXPECT_TRUE(boxes_.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowMemoryBytes,
    ::testing::Values(
        MemoryBytesCase{"Latin1",     "caf\xE9",   "\xE9t\xE9",         "na\xEFve",   u"caf\\xE9"_qs},
        MemoryBytesCase{"ShiftJis",   "\x82\xA0",  "\x95\x5C\x8E\xA6",  "\x93\x64\x91\xEC", u"\\x82\\xA0"_qs},
        MemoryBytesCase{"Invalid",    "\x80" "1",  "1\xE3\x81",         "\xC0\xAF\xFF", u"\\x801"_qs},
        MemoryBytesCase{"Lookalikes", "\\xE9",     "C:\\temp",          "\\x5C",      u"\\x5CxE9"_qs},
        MemoryBytesCase{"Utf8",       "メモリ",    "\xEF\xBB\xBF" "1",  "12.5",       u"メモリ"_qs}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// "∧" copies the slot's text as it shows; "=" then ignores the line in
// silence, as for any character that takes part in no calculation.
TEST_F(WindowTest, RecalledBytesAreShownAndRejectedByTheCharacterRules) {
  TForm1& form = open(bothViews() + "[Memory]\nmemory1=12\xE9\n");
  EXPECT_EQ(form.s1->text(), u"12\\xE9"_qs);
  click(form.bs1b);
  EXPECT_EQ(form.e1->text(), u"12\\xE9"_qs);
  click(form.bAns);
  EXPECT_EQ(form.l1->text(), "");
  EXPECT_TRUE(boxes_.empty());
  // The input line keeps its bytes through a command that rewrites it.
  form.e1->setText(u"caf\\xE9"_qs);
  click(form.bs2b);
  EXPECT_EQ(form.e1->text(), u"caf\\xE9"_qs);
}

// "BACK" takes a valid character whole and every other byte alone, so each
// press removes exactly one thing that shows: a character or one "\xHH".
TEST_F(WindowTest, BackRemovesOneShownCharacterOrByte) {
  TForm1& form = open(bothViews() + "[Memory]\nmemory1=1\xC0\x80\xE3\x81\x82\xE3\x81\n");
  click(form.bs1b);
  EXPECT_EQ(form.e1->text(), u"1\\xC0\\x80あ\\xE3\\x81"_qs);
  for (const QString& left :
       {u"1\\xC0\\x80あ\\xE3"_qs, u"1\\xC0\\x80あ"_qs, u"1\\xC0\\x80"_qs, u"1\\xC0"_qs, u"1"_qs}) {
    click(form.bBack);
    EXPECT_EQ(form.e1->text(), left);
  }
}

// A slot that the user edits is saved as the UTF-8 of what it shows.
TEST_F(WindowTest, EditedSlotIsSavedAsItsText) {
  TForm1& form = open(bothViews() + "[Memory]\nmemory1=caf\xE9\nmemory2=caf\xE9\n");
  form.s2->setText(u"café \\x5C"_qs);
  EXPECT_TRUE(form.close());
  const std::vector<std::string> lines = settingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory1=caf\xE9"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memory2=caf\xC3\xA9 \\"), lines.end());
}

}  // namespace
}  // namespace tallyvon
