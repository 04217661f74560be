#include "settings/profile_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/ini_file_exception.h"
#include "tests/settings/test_files.h"
#include "tests/settings/unprivileged_run.h"

namespace tallyvon {
namespace {

using namespace std::string_literals;
using testing::ScratchFolder;

std::string refusalFor(const std::string& fullPath) { return fullPath + " に書き込めません"; }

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

TEST(ProfileFileWrite, KeepsPermissionsAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  writeProfileValue(path, "Window", "Left", "2");
  writeProfileValue(path, "Window", "Top", "3");
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=2\nTop=3\n");
  EXPECT_EQ(testing::permissionsOf(path), 0640u);
  EXPECT_EQ(testing::folderEntries(folder.path()), std::vector<std::string>{"tallyvon.ini"});
}

TEST(ProfileFileWrite, WritesThroughASymbolicLink) {
  ScratchFolder folder;
  const std::string real = folder.file("real.ini");
  const std::string link = folder.file("tallyvon.ini");
  testing::writeBytes(real, "[Window]\nLeft=1\n");
  std::filesystem::create_symlink(real, link);
  writeProfileValue(link, "Window", "Left", "2");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testing::readBytes(real), "[Window]\nLeft=2\n");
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
  const char* relativePath;  // below the scratch folder
  void (*prepare)(const ScratchFolder&);
};

class ProfileFileRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProfileFileRefusal, RaisesWithTheFullPathAndChangesNothing) {
  const RefusalCase& c = GetParam();
  ScratchFolder folder;
  c.prepare(folder);
  const std::vector<std::string> entriesBefore = testing::folderEntries(folder.path());
  const std::string path = folder.file(c.relativePath);
  try {
    writeProfileValue(path, "Window", "Left", "1");
    FAIL() << "the write was not refused";
  } catch (const EIniFileException& error) {
    EXPECT_STREQ(error.what(), refusalFor(path).c_str());
    EXPECT_EQ(error.filePath(), path);
  }
  EXPECT_EQ(testing::folderEntries(folder.path()), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFileRefusal,
    ::testing::Values(
        RefusalCase{"PathIsAFolder", "tallyvon.ini",
                    [](const ScratchFolder& f) {
                      std::filesystem::create_directory(f.file("tallyvon.ini"));
                    }},
        RefusalCase{"FolderIsMissing", "gone/tallyvon.ini", [](const ScratchFolder&) {}},
        RefusalCase{"FolderIsAFile", "plain/tallyvon.ini",
                    [](const ScratchFolder& f) { testing::writeBytes(f.file("plain"), "x"); }},
        RefusalCase{"DanglingSymbolicLink", "tallyvon.ini",
                    [](const ScratchFolder& f) {
                      std::filesystem::create_symlink(f.file("gone/real.ini"),
                                                      f.file("tallyvon.ini"));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFileRefusal, NamesARelativePathInFull) {
  const std::string relative = "tallyvon-no-such-folder/tallyvon.ini";
  const std::string full = (std::filesystem::current_path() / relative).string();
  try {
    writeProfileValue(relative, "Window", "Left", "1");
    FAIL() << "the write was not refused";
  } catch (const EIniFileException& error) {
    EXPECT_STREQ(error.what(), refusalFor(full).c_str());
  }
}

// Refusals by permission bits; as root these run in a child process that
// has dropped its rights, so they also run in CI.
class ProfileFilePermissions : public testing::UnprivilegedTest {
 protected:
  void expectRefused(const std::string& path) {
    const testing::UnprivilegedOutcome outcome =
        run([&] { writeProfileValue(path, "Window", "Left", "2"); });
    EXPECT_TRUE(outcome.threw) << "the write was not refused";
    EXPECT_EQ(outcome.message, refusalFor(path));
  }
};

TEST_F(ProfileFilePermissions, ReadOnlyFileIsRefusedAndKept) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  expectRefused(path);
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=1\n");
  EXPECT_EQ(testing::permissionsOf(path), 0444u);
  EXPECT_EQ(testing::folderEntries(folder_.path()), std::vector<std::string>{"tallyvon.ini"});
}

TEST_F(ProfileFilePermissions, WritableFileInReadOnlyFolderIsRefusedAndKept) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  expectRefused(path);
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=1\n");
  EXPECT_EQ(testing::folderEntries(folder_.path()), std::vector<std::string>{"tallyvon.ini"});
}

TEST_F(ProfileFilePermissions, NewFileInReadOnlyFolderIsRefused) {
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  expectRefused(folder_.file("tallyvon.ini"));
  EXPECT_TRUE(testing::folderEntries(folder_.path()).empty());
}

TEST_F(ProfileFilePermissions, UnreadableButWritableFileIsRefusedNotLost) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Other]\nkeep=me\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  expectRefused(path);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);  // so that the test itself can look
  EXPECT_EQ(testing::readBytes(path), "[Other]\nkeep=me\n");
}

}  // namespace
}  // namespace tallyvon
