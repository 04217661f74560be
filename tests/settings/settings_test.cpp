#include "settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "common/exception.h"
#include "tests/common/first_run_settings.h"
#include "tests/settings/awkward_texts.h"
#include "tests/settings/refusal.h"
#include "tests/settings/sample_settings.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

const std::string kFirstRunFile = testing::firstRunSettingsFile();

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
  EXPECT_EQ(testing::readBytes(path), "[Memory]\nMemory1=7\n" + testing::memoryLines({}, "\n", 2) +
                                          "; note\n[Extra]\nkeep=me\n" +
                                          testing::firstRunWindowLines());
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
            "[Memory]\r\n" +
                testing::memoryLines({}, "\r\n"));
}

TEST(Settings, SecondSaveChangesOnlyValues) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  saveSettings(path, WindowSettings{});
  saveSettings(path, testing::customisedSettings());
  EXPECT_EQ(testing::readBytes(path),
            "[Window]\nLeft=-1200\nTop=4000\nwidth=412\nOnTop=1\nOnKey=0\nOnMem=1\n"
            "[Memory]\n" +
                testing::memoryLines({"12.5", "-3", "1E15"}));
}

// The keys beyond the nine: read with the typed rules, written only where
// they differ from their defaults or the file has them already.
struct OptionalKeyCase {
  const char* name;
  const char* fileBefore;  // "" : no file
  bool onHist;
  bool keepHistory;
  const char* windowLinesAfter;  // the [Window] lines after OnMem=0
};

class SettingsOptionalKeys : public ::testing::TestWithParam<OptionalKeyCase> {};

TEST_P(SettingsOptionalKeys, AreWrittenOnlyWhereTheyCount) {
  const OptionalKeyCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  if (*c.fileBefore != '\0') testing::writeBytes(path, c.fileBefore);
  WindowSettings values;
  values.onHist = c.onHist;
  values.keepHistory = c.keepHistory;
  saveSettings(path, values);
  const std::string text = testing::readBytes(path);
  const std::string window = text.substr(0, text.find("[Memory]"));
  EXPECT_EQ(window, testing::firstRunWindowLines() + c.windowLinesAfter);
  EXPECT_EQ(loadSettings(path, WindowSettings{}), values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOptionalKeys,
    ::testing::Values(OptionalKeyCase{"Defaults", "", false, true, ""},
                      OptionalKeyCase{"HistoryShown", "", true, true, "OnHist=1\n"},
                      OptionalKeyCase{"NotKept", "", false, false, "KeepHistory=0\n"},
                      OptionalKeyCase{
                          "PresentKeysFollowEvenAtTheirDefaults",
                          "[Window]\nLeft=664\nTop=18\nwidth=300\nOnTop=0\nOnKey=0\nOnMem=0\n"
                          "KeepHistory=0\nOnHist=1\n[Memory]\n",
                          false, true, "KeepHistory=1\nOnHist=0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, HistoryKeysAreReadWithTheTypedRules) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[window]\nonhist=0x2\nkeephistory = \"0\"\n");
  WindowSettings read = loadSettings(path, WindowSettings{});
  EXPECT_TRUE(read.onHist);
  EXPECT_FALSE(read.keepHistory);
  testing::writeBytes(path, "[Window]\nOnHist=yes\nKeepHistory=\n");
  read = loadSettings(path, WindowSettings{});
  EXPECT_FALSE(read.onHist) << "an unusable value keeps the default";
  EXPECT_TRUE(read.keepHistory) << "missing or unusable means kept";
}

class SettingsMemoryRoundTrip : public ::testing::TestWithParam<testing::AwkwardText> {};

TEST_P(SettingsMemoryRoundTrip, ComesBackWholeAndAddsNoKey) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  WindowSettings values;
  values.memory = {GetParam().text, "between", GetParam().text};
  saveSettings(path, values);
  WindowSettings readBack = values;
  readBack.memory = {GetParam().readBack(), "between", GetParam().readBack()};
  EXPECT_EQ(loadSettings(path, testing::customisedSettings()), readBack);
  const std::string file = testing::readBytes(path);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'),
            std::ssize(testing::firstRunSettingsLines()))
      << "one line per key and section";
}

INSTANTIATE_TEST_SUITE_P(AwkwardTexts, SettingsMemoryRoundTrip,
                         ::testing::ValuesIn(testing::awkwardTexts()),
                         [](const auto& info) { return info.param.name; });

// A memory text as the file holds it, and as the load reads it: the text
// unchanged, as another program's profile service reads it too, but for
// one that would not read back as itself, which alone goes in double
// quotes, with nothing inside escaped.
struct MemoryLineCase {
  const char* name;
  const char* text;
  const char* line;
};

class SettingsMemoryLine : public ::testing::TestWithParam<MemoryLineCase> {};

TEST_P(SettingsMemoryLine, IsWrittenSoAndReadBack) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  WindowSettings values;
  values.memory[0] = GetParam().text;
  saveSettings(path, values);
  EXPECT_EQ(testing::readBytes(path), testing::firstRunWindowLines() + "[Memory]\n" +
                                          GetParam().line + "\n" +
                                          testing::memoryLines({}, "\n", 2));
  EXPECT_EQ(loadSettings(path, WindowSettings{}).memory[0], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsMemoryLine,
    ::testing::Values(MemoryLineCase{"BackslashAndCommentSigns", "日本語テキスト¥\\x5C;#=end",
                                     "memory1=日本語テキスト¥\\x5C;#=end"},
                      MemoryLineCase{"Semicolon", "a;b", "memory1=a;b"},
                      MemoryLineCase{"Backslashes", "a\\b\\\\c", "memory1=a\\b\\\\c"},
                      MemoryLineCase{"SingleQuoted", "'x'", "memory1=\"'x'\""},
                      MemoryLineCase{"BlanksAtBothEnds", " sp ", "memory1=\" sp \""},
                      MemoryLineCase{"DoubleQuoted", "\"q\"", "memory1=\"\"q\"\""},
                      MemoryLineCase{"QuoteAtOneEnd", "\"q", "memory1=\"q"}),
    [](const auto& info) { return std::string(info.param.name); });

// What another program wrote, read as Windows' own profile service reads
// it: one pair of quotes off, no escapes, no comment after a value.
TEST(Settings, MemoryTextsOfAnotherProgramAreReadAsTheyStand) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Memory]\nmemory1=\"a\\b\\\\c\"\nmemory2= 'x' \nmemory3=1 ; one\n");
  const WindowSettings loaded = loadSettings(path, WindowSettings{});
  EXPECT_EQ(loaded.memory, (std::array<std::string, kMemorySlots>{"a\\b\\\\c", "x", "1 ; one"}));
}

// A file that could not be read at the start keeps what the window never
// showed: the close writes only the keys whose values the user changed.
struct ChangedSaveCase {
  const char* name;
  std::optional<std::string> before;  // the file; nullopt for none
  void (*change)(WindowSettings&);
  std::optional<std::string> after;
};

class SettingsChangedSave : public ::testing::TestWithParam<ChangedSaveCase> {};

TEST_P(SettingsChangedSave, WritesOnlyTheChangedKeys) {
  const ChangedSaveCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  if (c.before) testing::writeBytes(path, *c.before);
  const WindowSettings baseline = testing::customisedSettings();
  WindowSettings values = baseline;
  c.change(values);
  saveChangedSettings(path, baseline, values);
  if (c.after) {
    EXPECT_EQ(testing::readBytes(path), *c.after);
  } else {
    EXPECT_FALSE(testing::exists(path)) << "a save without changes made a file";
  }
}

constexpr const char* kHandEditedFile =
    "; mine\r\n[Window]\r\nLeft=1\r\nTop=2\r\nOnKey=1\r\n[Memory]\r\nmemory1=old\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsChangedSave,
    ::testing::Values(
        ChangedSaveCase{"NothingChangedKeepsTheFile", kHandEditedFile, [](WindowSettings&) {},
                        kHandEditedFile},
        ChangedSaveCase{"NothingChangedMakesNoFile", std::nullopt, [](WindowSettings&) {},
                        std::nullopt},
        ChangedSaveCase{"OneMemoryText", kHandEditedFile,
                        [](WindowSettings& v) { v.memory[0] = "new"; },
                        "; mine\r\n[Window]\r\nLeft=1\r\nTop=2\r\nOnKey=1\r\n[Memory]\r\n"
                        "memory1=new\r\n"},
        // In the save's order, each in its place or added to its section.
        ChangedSaveCase{"SeveralKeys", kHandEditedFile,
                        [](WindowSettings& v) {
                          v.memory[2] = "3";
                          v.top = 7;
                          v.onMem = false;
                        },
                        "; mine\r\n[Window]\r\nLeft=1\r\nTop=7\r\nOnKey=1\r\nOnMem=0\r\n"
                        "[Memory]\r\nmemory1=old\r\nmemory3=3\r\n"},
        ChangedSaveCase{"NoFileYet", std::nullopt,
                        [](WindowSettings& v) {
                          v.memory[1] = "2";
                          v.width = 500;
                        },
                        "[Window]\nwidth=500\n[Memory]\nmemory2=2\n"},
        ChangedSaveCase{"AnOptionalKey", kHandEditedFile,
                        [](WindowSettings& v) { v.theme = WindowTheme::kDark; },
                        "; mine\r\n[Window]\r\nLeft=1\r\nTop=2\r\nOnKey=1\r\nTheme=dark\r\n"
                        "[Memory]\r\nmemory1=old\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys beyond the nine: a first run writes none of them; a value other
// than the default is written after OnMem, and a key that the file has is
// written whatever its value.
struct ThemeAndAnnounceCase {
  const char* name;
  std::optional<std::string> before;  // the file at the start; nullopt for none
  void (*change)(WindowSettings&);
  std::string after;
};

std::string firstRunFileWith(const std::string& windowLines) {
  std::string file = kFirstRunFile;
  const std::string last = "OnMem=0\n";
  return file.insert(file.find(last) + last.size(), windowLines);
}

class SettingsOptionalKey : public ::testing::TestWithParam<ThemeAndAnnounceCase> {};

TEST_P(SettingsOptionalKey, IsWrittenOnlyWhenNeeded) {
  const ThemeAndAnnounceCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  if (c.before) testing::writeBytes(path, *c.before);
  WindowSettings values = loadSettings(path, WindowSettings{});
  c.change(values);
  saveSettings(path, values);
  EXPECT_EQ(testing::readBytes(path), c.after);
  EXPECT_EQ(loadSettings(path, WindowSettings{}), values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOptionalKey,
    ::testing::Values(
        ThemeAndAnnounceCase{"DarkTheme", std::nullopt,
                             [](WindowSettings& v) { v.theme = WindowTheme::kDark; },
                             firstRunFileWith("Theme=dark\n")},
        ThemeAndAnnounceCase{"AnnouncementsOff", std::nullopt,
                             [](WindowSettings& v) { v.announce = false; },
                             firstRunFileWith("Announce=0\n")},
        ThemeAndAnnounceCase{"BothInTheirOrder", std::nullopt,
                             [](WindowSettings& v) {
                               v.announce = false;
                               v.theme = WindowTheme::kLight;
                             },
                             firstRunFileWith("Theme=light\nAnnounce=0\n")},
        // Back at the default, a key that the file has stays, with the
        // file's spelling of its name.
        ThemeAndAnnounceCase{"KeptAtTheDefault", firstRunFileWith("theme=Dark\nAnnounce=0\n"),
                             [](WindowSettings& v) {
                               v.theme = WindowTheme::kSystem;
                               v.announce = true;
                             },
                             firstRunFileWith("theme=system\nAnnounce=1\n")},
        ThemeAndAnnounceCase{"UnknownThemeIsTheDesktops", firstRunFileWith("Theme=blue\n"),
                             [](WindowSettings& v) { EXPECT_EQ(v.theme, WindowTheme::kSystem); },
                             firstRunFileWith("Theme=system\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// Values that are not Booleans keep the current one, as the nine do.
TEST(Settings, OptionalKeysKeepTheCurrentValuesWhenUnusable) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nAnnounce=yes\nTHEME = Light \n");
  WindowSettings current;
  current.announce = false;
  const WindowSettings loaded = loadSettings(path, current);
  EXPECT_FALSE(loaded.announce);
  EXPECT_EQ(loaded.theme, WindowTheme::kLight);
}

// What the load found, for the window to decide how to save at its close.
struct FileStateCase {
  const char* name;
  void (*prepare)(const std::string& path);
  SettingsFileState expected;
};

class SettingsFileStateFound : public ::testing::TestWithParam<FileStateCase> {};

TEST_P(SettingsFileStateFound, IsReported) {
  const FileStateCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  c.prepare(path);
  SettingsFileState state{};
  const WindowSettings loaded = loadSettings(path, testing::customisedSettings(), state);
  EXPECT_EQ(state, c.expected);
  if (c.expected != SettingsFileState::kRead) {
    EXPECT_EQ(loaded, testing::customisedSettings());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileStateFound,
    ::testing::Values(
        FileStateCase{"NoFile", [](const std::string&) {}, SettingsFileState::kMissing},
        FileStateCase{"NoFolder",
                      [](const std::string& path) {
                        std::filesystem::remove(testing::nativePath(path).parent_path());
                      },
                      SettingsFileState::kMissing},
        FileStateCase{"EmptyFile", [](const std::string& path) { testing::writeBytes(path, ""); },
                      SettingsFileState::kRead},
        FileStateCase{"Garbage",
                      [](const std::string& path) { testing::writeBytes(path, "\xff\0x"); },
                      SettingsFileState::kRead},
        FileStateCase{"Folder",
                      [](const std::string& path) {
                        std::filesystem::create_directory(testing::nativePath(path));
                      },
                      SettingsFileState::kUnreadable}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file with a second name, as Scoop's "persist" links the file
// in its data folder into the program's folder: a save keeps one file
// under both names.
struct SecondNameCase {
  const char* name;
  const char* secondName;  // below the scratch folder
};

class SettingsFileWithTwoNames : public ::testing::TestWithParam<SecondNameCase> {};

TEST_P(SettingsFileWithTwoNames, SaveKeepsOneFileUnderBothNames) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  std::filesystem::create_directory(testing::nativePath(folder.file("persist")));
  const std::string secondName = folder.file(GetParam().secondName);
  saveSettings(path, WindowSettings{});
  std::filesystem::create_hard_link(testing::nativePath(path), testing::nativePath(secondName));
  saveSettings(path, testing::customisedSettings());
  saveSettings(secondName, testing::customisedSettings());
  WindowSettings last = testing::customisedSettings();
  last.memory[0] = std::string(3000, '1');  // longer than the file
  saveSettings(path, last);
  EXPECT_EQ(loadSettings(secondName, WindowSettings{}), last);
  EXPECT_EQ(testing::readBytes(secondName), testing::readBytes(path));
  EXPECT_EQ(testing::linkCount(path), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileWithTwoNames,
                         ::testing::Values(SecondNameCase{"InTheSameFolder", "copy.ini"},
                                           SecondNameCase{"InAnotherFolder",
                                                          "persist/tallyvon.ini"}),
                         [](const auto& info) { return std::string(info.param.name); });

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
