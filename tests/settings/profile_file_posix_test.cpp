// Writes of the settings file that only POSIX can set up: permission bits
// (as root the pieces run in a child process that has dropped its rights,
// so they also run in CI), symbolic links and file size limits.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/ini_file_exception.h"
#include "settings/profile_file.h"
#include "tests/settings/forked_child.h"
#include "tests/settings/posix_files.h"
#include "tests/settings/refusal.h"
#include "tests/settings/test_files.h"
#include "tests/settings/unprivileged_run.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

using testing::refusalFor;
using testing::refusalOf;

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

TEST(ProfileFileRefusal, DanglingSymbolicLinkRaisesAndChangesNothing) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  std::filesystem::create_symlink(folder.file("gone/real.ini"), path);
  const auto error = refusalOf([&] { writeProfileValue(path, "Window", "Left", "1"); });
  ASSERT_TRUE(error) << "the write was not refused";
  EXPECT_STREQ(error->what(), refusalFor(path).c_str());
  EXPECT_EQ(error->filePath(), path);
  EXPECT_EQ(testing::folderEntries(folder.path()), std::vector<std::string>{"tallyvon.ini"});
}

// A write that the disk cannot take is refused and changes nothing. The
// disk's limit is played by the file size limit of a child process.
constexpr int kRefusedExit = 42;

int writeBeyondTheDisksLimit(const std::string& path, bool dropRights) {
  testing::ForkedChild child([&] {
    if (dropRights && !testing::dropRightsForGood()) return;
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20, 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      writeProfileValue(path, "Memory", "memory1", std::string(100, 'x'));
    } catch (const EIniFileException&) {
      ::_exit(kRefusedExit);
    }
  });
  return child.wait();
}

TEST(ProfileFileRefusal, FullDiskCreatesNoFile) {
  ScratchFolder folder;
  EXPECT_EQ(writeBeyondTheDisksLimit(folder.file("tallyvon.ini"), false), kRefusedExit);
  EXPECT_TRUE(testing::folderEntries(folder.path()).empty());
}

TEST(ProfileFileRefusal, FullDiskKeepsTheFile) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  EXPECT_EQ(writeBeyondTheDisksLimit(path, false), kRefusedExit);
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=1\n");
  EXPECT_EQ(testing::folderEntries(folder.path()), std::vector<std::string>{"tallyvon.ini"});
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

// The folder takes no temporary file, but the file itself may be written:
// it is rewritten where it stands, growing and shrinking as needed.
TEST_F(ProfileFilePermissions, WritableFileInReadOnlyFolderIsWrittenInPlace) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  const ino_t inode = testing::inodeOf(path);
  const testing::UnprivilegedOutcome outcome = run([&] {
    writeProfileValue(path, "Window", "Top", std::string(5000, '3'));
    writeProfileValue(path, "Window", "Top", "3");
    writeProfileValue(path, "Window", "Left", "2");
  });
  EXPECT_FALSE(outcome.threw) << outcome.message;
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=2\nTop=3\n");
  EXPECT_EQ(testing::inodeOf(path), inode) << "the file was replaced, not rewritten";
  EXPECT_EQ(testing::permissionsOf(path), 0640u);
  EXPECT_EQ(testing::folderEntries(folder_.path()), std::vector<std::string>{"tallyvon.ini"});
}

TEST_F(ProfileFilePermissions, FullDiskKeepsAFileWrittenInPlace) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  EXPECT_EQ(writeBeyondTheDisksLimit(path, true), kRefusedExit);
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=1\n");
}

TEST_F(ProfileFilePermissions, ReadOnlyFileInReadOnlyFolderIsRefusedAndKept) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  expectRefused(path);
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=1\n");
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
