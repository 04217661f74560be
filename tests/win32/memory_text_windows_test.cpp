// The memory texts on Windows' own code pages (MultiByteToWideChar), and on
// the system's ANSI code page in a Japanese locale, where settings files
// written by older versions hold Shift-JIS.
#include "window/win32/memory_text_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace tallyvon {
namespace {

// The memory texts as the window shows and saves them.
std::u16string memoryTextForWindow(std::string_view bytes) {
  return memoryTextForDisplay(bytes, decodeAnsiCharacter);
}

// The two arguments belong together: shownText must come from showing originalBytes, edited or
// not. An unchanged text gives back those very bytes, while a changed one comes back in UTF-8.
std::string memoryTextFromWindow(std::string_view originalBytes, std::u16string_view shownText) {
  return memoryTextToSave(originalBytes, shownText, decodeAnsiCharacter);
}

// `length` counts the bytes that the first character takes, not the size of `bytes`: B1 93 64
// holds three bytes but expects 1. Where `text` is empty, the length is not compared.
struct CharacterCase {
  const char* name;
  unsigned codePage;
  std::string bytes;
  std::optional<std::u16string> text;  // nothing: no character there
  std::size_t length;
};

class CodePageCharacter : public testing::TestWithParam<CharacterCase> {};

TEST_P(CodePageCharacter, ReadsOneCharacterOrNone) {
  const CharacterCase& c = GetParam();
  const std::optional<AnsiCharacter> read = decodeCodePageCharacter(c.codePage, c.bytes);
  // Fatal, because a character read where none is expected would lead to `*c.text` on an empty
  // optional below.
  ASSERT_EQ(read.has_value(), c.text.has_value());
  if (!read) return;
  EXPECT_EQ(read->text, *c.text);
  EXPECT_EQ(read->length, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageCharacter,
    testing::Values(CharacterCase{"ShiftJisDoubleByte", 932,
                                  "\x93\x64"
                                  "1",
                                  u"電", 2},
                    CharacterCase{"ShiftJisHalfWidthKatakana", 932, "\xB1\x93\x64", u"ｱ", 1},
                    CharacterCase{"ShiftJisAscii", 932, "A\x93", u"A", 1},
                    CharacterCase{"ShiftJisLeadByteAlone", 932, "\x93", std::nullopt, 0},
                    CharacterCase{"ShiftJisLeadByteBeforeNoTrailByte", 932, "\x93\x20",
                                  std::nullopt, 0},
                    CharacterCase{"ShiftJisUnassignedByte", 932, "\xFF", std::nullopt, 0},
                    CharacterCase{"Latin1", 1252, "\xE9\x93", u"é", 1},
                    CharacterCase{"Latin1Euro", 1252, "\x80", u"€", 1}),
    [](const testing::TestParamInfo<CharacterCase>& info) { return info.param.name; });

TEST(MemoryTextWindows, ReadsUtf8AsUtf8InAnyAnsiCodePage) {
  // The literal is split because a hex escape takes in every hex digit that follows it: with the 1
  // joined on, BB1 would be a single escape, too large for a char.
  EXPECT_EQ(memoryTextForWindow("\xE9\x9B\xBB"
                                "1"),
            u"電1");
  EXPECT_EQ(memoryTextFromWindow("\xE9\x9B\xBB", u"電"), "\xE9\x9B\xBB");
}

// Run in a Japanese Wine prefix (LC_ALL=ja_JP.UTF-8), where the ANSI code
// page is 932: tests/win32/CMakeLists.txt.
class JapaneseAnsiCodePage : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a wrong locale shows up as this
  // one message and not as a row of failed texts.
  void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "not a Japanese locale"; }
};

TEST_F(JapaneseAnsiCodePage, ShowsShiftJisAndKeepsItsBytesUntilChanged) {
  // 電子 in Shift-JIS, then a lead byte with no trail byte.
  EXPECT_EQ(memoryTextForWindow("\x93\x64\x8E\x71"), u"電子");
  // The lead byte 93 without a partner is shown as U+DC93 (DC00 + 93), an unpaired surrogate that
  // no character decodes to, so saving can turn it back into the same byte.
  EXPECT_EQ(memoryTextForWindow("\x93\x64\x93"), u"電\xDC93");
  EXPECT_EQ(memoryTextFromWindow("\x93\x64\x8E\x71", u"電子"), "\x93\x64\x8E\x71");
  EXPECT_EQ(memoryTextFromWindow("\x93\x64\x93", u"電\xDC93"), "\x93\x64\x93");
  // One added character moves the whole text to UTF-8, not just the new part: E9 9B BB is 電 and E5
  // AD 90 is 子.
  EXPECT_EQ(memoryTextFromWindow("\x93\x64\x8E\x71", u"電子1"),
            "\xE9\x9B\xBB\xE5\xAD\x90"
            "1");
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(JapaneseAnsiCodePage, SettingsFileKeepsAnUntouchedShiftJisTextAndGetsAnEditedOneInUtf8) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tallyvon-memory-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "tallyvon.ini";
  {
    // The inner scope closes the stream, and so writes the file out, before loadSettings reads it.
    std::ofstream out(file, std::ios::binary);
    // The second byte of ア is 41, an ASCII letter when taken alone, so the text reads correctly
    // only if both bytes are decoded together.
    out << "[Memory]\nmemory1=\x93\x64\x8E\x71\nmemory2=\x83\x41\n";
  }
  const std::string path = reinterpret_cast<const char*>(file.u8string().c_str());

  WindowSettings loaded = loadSettings(path, WindowSettings{});
  const std::u16string shown1 = memoryTextForWindow(loaded.memory[0]);
  const std::u16string shown2 = memoryTextForWindow(loaded.memory[1]);
  EXPECT_EQ(shown1, u"電子");
  EXPECT_EQ(shown2, u"ア");

  // Slot 1 untouched, slot 2 edited.
  WindowSettings saved = loaded;
  saved.memory[0] = memoryTextFromWindow(loaded.memory[0], shown1);
  saved.memory[1] = memoryTextFromWindow(loaded.memory[1], shown2 + u"1");
  saveSettings(path, saved);

  const std::string text = fileBytes(file);
  // The line break in the searched text proves that nothing was added after the old bytes. The two
  // slots end up in different encodings within one file.
  EXPECT_NE(text.find("memory1=\x93\x64\x8E\x71\n"), std::string::npos) << text;
  EXPECT_NE(text.find("memory2=\xE3\x82\xA2"
                      "1\n"),
            std::string::npos)
      << text;
  // And the edited text reads back as the user left it.
  EXPECT_EQ(memoryTextForWindow(loadSettings(path, WindowSettings{}).memory[1]), u"ア1");
  // The checks above are EXPECTs, which let the test go on, so the folder is removed after a
  // failed comparison too. With an error_code, a failed removal does not throw.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace tallyvon
