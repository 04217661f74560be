#include "settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/exception.h"
#include "tests/settings/awkward_texts.h"
#include "tests/settings/refusal.h"
#include "tests/settings/sample_settings.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

constexpr const char* kFirstRunFile =
    "[Window]\n"
    "Left=664\n"
    "Top=18\n"
    "width=300\n"
    "OnTop=0\n"
    "OnKey=0\n"
    "OnMem=0\n"
    "[Memory]\n"
    "memory1=\n"
    "memory2=\n"
    "memory3=\n";

TEST(Settings, FirstRunWritesTheElevenLines) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  const WindowSettings loaded = loadSettings(path, WindowSettings{});
  EXPECT_EQ(loaded, WindowSettings{});
  EXPECT_FALSE(testing::exists(path)) << "a read must create nothing";
  saveSettings(path, loaded);
  EXPECT_EQ(testing::readBytes(path), kFirstRunFile);
}

TEST(Settings, MissingKeysKeepTheCurrentValues) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nTop=0x20\nOnKey=yes\n[Memory]\nMemory2=\n");
  WindowSettings expected = testing::customisedSettings();
  expected.top = 32;
  expected.memory[1] = "";
  EXPECT_EQ(loadSettings(path, testing::customisedSettings()), expected);
}

TEST(Settings, ReadsHandEditedNamesInAnyCase) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path,
                      "; my calculator\r\n"
                      "[window]\r\n"
                      "LEFT = -1200\r\n"
                      "top=4000\r\n"
                      "Width=412\r\n"
                      "ontop=2\r\n"
                      "OnKey=0\r\n"
                      "ONMEM=-1\r\n"
                      "\r\n"
                      "[MEMORY]\r\n"
                      "memory1=12.5\r\n"
                      "MEMORY2 = -3\r\n"
                      "Memory3=1E15\r\n");
  EXPECT_EQ(loadSettings(path, WindowSettings{}), testing::customisedSettings());
}

TEST(Settings, SaveUpdatesEntriesInPlaceWithoutSecondEntries) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Memory]\nMemory1=12.5\n; note\n[Extra]\nkeep=me\n");
  WindowSettings values = loadSettings(path, WindowSettings{});
  EXPECT_EQ(values.memory[0], "12.5");
  values.memory[0] = "7";
  saveSettings(path, values);
  EXPECT_EQ(testing::readBytes(path),
            "[Memory]\nMemory1=7\nmemory2=\nmemory3=\n; note\n[Extra]\nkeep=me\n"
            "[Window]\nLeft=664\nTop=18\nwidth=300\nOnTop=0\nOnKey=0\nOnMem=0\n");
  EXPECT_EQ(loadSettings(path, WindowSettings{}), values);
}

TEST(Settings, ByteOrderMarkHidesNoSectionAndStays) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path,
                      "\xEF\xBB\xBF[Window]\r\nLeft=-1200\r\nTop=4000\r\nwidth=412\r\n"
                      "OnTop=1\r\nOnKey=0\r\nOnMem=1\r\n");
  WindowSettings expected = testing::customisedSettings();
  expected.memory = {};
  EXPECT_EQ(loadSettings(path, WindowSettings{}), expected);
  expected.left = 5;
  saveSettings(path, expected);
  EXPECT_EQ(testing::readBytes(path),
            "\xEF\xBB\xBF[Window]\r\nLeft=5\r\nTop=4000\r\nwidth=412\r\n"
            "OnTop=1\r\nOnKey=0\r\nOnMem=1\r\n"
            "[Memory]\r\nmemory1=\r\nmemory2=\r\nmemory3=\r\n");
}

TEST(Settings, SecondSaveChangesOnlyValues) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, WindowSettings{});
  saveSettings(path, testing::customisedSettings());
  EXPECT_EQ(testing::readBytes(path),
            "[Window]\nLeft=-1200\nTop=4000\nwidth=412\nOnTop=1\nOnKey=0\nOnMem=1\n"
            "[Memory]\nmemory1=12.5\nmemory2=-3\nmemory3=1E15\n");
}

class SettingsMemoryRoundTrip : public ::testing::TestWithParam<testing::AwkwardText> {};

TEST_P(SettingsMemoryRoundTrip, ComesBackWholeAndAddsNoKey) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  WindowSettings values;
  values.memory = {GetParam().text, "between", GetParam().text};
  saveSettings(path, values);
  EXPECT_EQ(loadSettings(path, testing::customisedSettings()), values);
  const std::string file = testing::readBytes(path);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 11) << "one line per key and section";
}

INSTANTIATE_TEST_SUITE_P(AwkwardTexts, SettingsMemoryRoundTrip,
                         ::testing::ValuesIn(testing::awkwardTexts()),
                         [](const auto& info) { return info.param.name; });

TEST(Settings, FolderInPlaceOfFileRaises) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  std::filesystem::create_directory(testing::nativePath(path));
  const auto error = testing::refusalOf([&] { saveSettings(path, testing::customisedSettings()); });
  ASSERT_TRUE(error) << "the save was not refused";
  EXPECT_STREQ(error->what(), testing::refusalFor(path).c_str());
  EXPECT_TRUE(testing::folderEntries(path).empty());
}

// Whoever catches the program's own errors, as the command-line tool and
// the tests do, catches a refused save with the engine's errors.
TEST(Settings, RefusedSaveIsOneOfTheProgramsErrors) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  std::filesystem::create_directory(testing::nativePath(path));
  try {
    saveSettings(path, testing::customisedSettings());
    ADD_FAILURE() << "the save was not refused";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.className(), "EIniFileException");
    EXPECT_EQ(error.message(), testing::refusalFor(path));
  }
}

}  // namespace
}  // namespace tallyvon
