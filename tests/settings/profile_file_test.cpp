#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "settings/file_system.h"
#include "settings/ini_file_exception.h"
#include "settings/settings_path.h"
#include "settings/temporary_file_name.h"
#include "tests/settings/child_process.h"
#include "tests/settings/refusal.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using namespace std::string_literals;
using testing::ScratchFolder;

const std::string kSeparator(1, static_cast<char>(std::filesystem::path::preferred_separator));

using testing::refusalFor;
using testing::refusalOf;

TEST(ProfileFileRead, MissingFileGivesNothingAndCreatesNothing) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  EXPECT_EQ(readProfileValue(path, "Window", "Left"), std::nullopt);
  EXPECT_FALSE(testing::exists(path));
}

TEST(ProfileFileRead, FolderInPlaceOfFileCountsAsEmpty) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.file("tallyvon.ini"));
  EXPECT_EQ(readProfileValue(folder.file("tallyvon.ini"), "Window", "Left"), std::nullopt);
}

struct GarbageCase {
  std::string name;
  std::string contents;
  std::optional<std::string> memory1;
};

class ProfileFileGarbage : public ::testing::TestWithParam<GarbageCase> {};

TEST_P(ProfileFileGarbage, IsReadWithoutHarm) {
  const GarbageCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, c.contents);
  EXPECT_EQ(readProfileValue(path, "Memory", "Memory1"), c.memory1);
  writeProfileValue(path, "Memory", "memory1", "after");
  EXPECT_EQ(readProfileValue(path, "Memory", "Memory1"), "after");
}

std::string everyByte(int times) {
  std::string bytes;
  for (int t = 0; t < times; ++t) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFileGarbage,
    ::testing::Values(
        GarbageCase{"InvalidUtf8Value", "[Memory]\nmemory1=\xff\xfe\xc3\n", "\xff\xfe\xc3"},
        GarbageCase{"NulBytes", "\0\0[Memory]\0\n[Memory]\n\0=\0\nmemory1=a\0b\n"s, "a\0b"s},
        GarbageCase{"HugeLineBefore", std::string(3'000'000, 'x') + "\n[Memory]\nmemory1=ok", "ok"},
        GarbageCase{"HugeValue", "[Memory]\nmemory1=" + std::string(3'000'000, '7'),
                    std::string(3'000'000, '7')},
        GarbageCase{"NoFinalLineBreak", "[Memory]\nmemory1=5", "5"},
        GarbageCase{"EveryByteValue", everyByte(4), std::nullopt},
        GarbageCase{"LoneCarriageReturns", "\r\r[Memory]\r\rmemory1=1\r", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Temporary files that killed processes left beside this settings file go
// with its next write; those of other files stay.
TEST(ProfileFileWrite, RemovesOnlyItsOwnLeftoverTemporaryFiles) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  const std::vector<std::string> leftovers = {
      temporaryFileName("tallyvon.ini", 0x00000001), temporaryFileName("tallyvon.ini", 0xfedcba98),
      ".tallyvon.ini.tmp734002817",  // as earlier versions named them
  };
  const std::vector<std::string> others = {
      temporaryFileName("numbers.ini", 0x00000001),
      ".tallyvon.ini.tmp",
      ".tallyvon.ini.tmp1234567890",
      "tallyvon.ini.tmp42",
  };
  for (const std::string& name : leftovers) testing::writeBytes(folder.file(name), "[Window]\n");
  for (const std::string& name : others) testing::writeBytes(folder.file(name), "keep");
  writeProfileValue(path, "Window", "Left", "2");
  EXPECT_EQ(testing::folderEntries(folder.path()), testing::afterWrites({"tallyvon.ini"}, others));
}

// Executable names of up to 251 bytes give settings file names of up to
// 255, the file system's limit; the temporary name must fit as well.
TEST(ProfileFileWrite, SettingsFileNamesAtTheLengthLimit) {
  ScratchFolder folder;
  for (const std::size_t length : {245u, 251u}) {
    const std::string path = settingsPathForExecutable(folder.file(std::string(length, 'n')));
    writeProfileValue(path, "Window", "Left", "2");
    writeProfileValue(path, "Window", "Top", "3");
    EXPECT_EQ(readProfileValue(path, "Window", "Left"), "2") << length;
    EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=2\nTop=3\n") << length;
  }
  EXPECT_EQ(testing::folderEntries(folder.path()),
            testing::afterWrites({std::string(245, 'n') + ".ini", std::string(251, 'n') + ".ini"}));
}

TEST(ProfileFileWrite, RejectsNamesThatCouldNotBeFoundAgain) {
  ScratchFolder folder;
  EXPECT_THROW(writeProfileValue(folder.file("a.ini"), "Win]dow", "Left", "1"),
               std::invalid_argument);
  EXPECT_THROW(writeProfileValue(folder.file("a.ini"), "Window", "Le=ft", "1"),
               std::invalid_argument);
  EXPECT_FALSE(testing::exists(folder.file("a.ini")));
}

// Refusals that hold for every user, root included.
struct RefusalCase {
  const char* name;
  const char* relativePath;  // below the scratch folder, "/" for the system's separator
  void (*prepare)(const ScratchFolder&);
};

class ProfileFileRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProfileFileRefusal, RaisesWithTheFullPathAndChangesNothing) {
  const RefusalCase& c = GetParam();
  ScratchFolder folder;
  c.prepare(folder);
  const std::vector<std::string> entriesBefore = testing::folderEntries(folder.path());
  std::string relativePath = c.relativePath;
  std::replace(relativePath.begin(), relativePath.end(), '/', kSeparator[0]);
  const std::string path = folder.file(relativePath);
  const auto error = refusalOf([&] { writeProfileValue(path, "Window", "Left", "1"); });
  ASSERT_TRUE(error) << "the write was not refused";
  EXPECT_STREQ(error->what(), refusalFor(path).c_str());
  EXPECT_EQ(error->filePath(), path);
  EXPECT_EQ(testing::folderEntries(folder.path()), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileFileRefusal,
                         ::testing::Values(RefusalCase{"PathIsAFolder", "tallyvon.ini",
                                                       [](const ScratchFolder& f) {
                                                         std::filesystem::create_directory(
                                                             f.file("tallyvon.ini"));
                                                       }},
                                           RefusalCase{"FolderIsMissing", "gone/tallyvon.ini",
                                                       [](const ScratchFolder&) {}},
                                           RefusalCase{"FolderIsAFile", "plain/tallyvon.ini",
                                                       [](const ScratchFolder& f) {
                                                         testing::writeBytes(f.file("plain"), "x");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another process that keeps the file locked (here: one that holds a write
// request open) makes a write wait a few seconds and then refuse, never
// skip.
TALLYVON_CHILD_BODY(holdWriteRequest) {
  const LockedFile held(args.at(0), kFileLockWait);
  parent.send('l');
  parent.receive();
}

TEST(ProfileFileRefusal, FileLockedByAnotherProcessForSeconds) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  testing::ChildProcess holder("holdWriteRequest", {path});
  ASSERT_EQ(holder.receive(), 'l');
  const auto error = refusalOf([&] { writeProfileValue(path, "Window", "Left", "2"); });
  EXPECT_TRUE(error) << "the write was not refused";
  if (error) {
    EXPECT_STREQ(error->what(), refusalFor(path).c_str());
    EXPECT_NE(error->reason().find("held by another process"), std::string::npos)
        << error->reason();
  }
  EXPECT_EQ(readProfileValue(path, "Window", "Left"), "1") << "a read waits a while, then reads";
  holder.send('r');
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=1\n");
  writeProfileValue(path, "Window", "Left", "2");
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=2\n");
}

TEST(ProfileFileRefusal, NamesARelativePathInFull) {
  const std::string relative = "tallyvon-no-such-folder" + kSeparator + "tallyvon.ini";
  const std::u8string current = std::filesystem::current_path().u8string();
  const std::string full = std::string(current.begin(), current.end()) + kSeparator + relative;
  const auto error = refusalOf([&] { writeProfileValue(relative, "Window", "Left", "1"); });
  ASSERT_TRUE(error) << "the write was not refused";
  EXPECT_STREQ(error->what(), refusalFor(full).c_str());
}

}  // namespace
}  // namespace tallyvon
