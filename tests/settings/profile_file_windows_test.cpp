// Writes of the settings file as only Windows has them: file attributes
// that a replace keeps, and the lock file beside the settings file.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "settings/file_system.h"
#include "settings/profile_file.h"
#include "settings/settings.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

DWORD attributesOf(const std::string& path) {
  return GetFileAttributesW(testing::nativePath(path).c_str());
}

TEST(ProfileFileWrite, KeepsAttributesAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n");
  ASSERT_TRUE(SetFileAttributesW(testing::nativePath(path).c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  writeProfileValue(path, "Window", "Left", "2");
  writeProfileValue(path, "Window", "Top", "3");
  EXPECT_EQ(testing::readBytes(path), "[Window]\nLeft=2\nTop=3\n");
  EXPECT_EQ(attributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
            DWORD{FILE_ATTRIBUTE_HIDDEN});
  EXPECT_EQ(testing::folderEntries(folder.path()), testing::afterWrites({"tallyvon.ini"}));
}

// The lock file is the same whatever the letter case of the settings file's
// name, and hidden.
TEST(ProfileFileWrite, OneHiddenLockFileForEveryLetterCase) {
  ScratchFolder folder;
  writeProfileValue(folder.file("tallyvon.ini"), "Window", "Left", "1");
  writeProfileValue(folder.file("TallyVon.INI"), "Window", "Top", "2");
  EXPECT_EQ(readProfileValue(folder.file("TALLYVON.ini"), "Window", "Left"), "1");
  const std::vector<std::string> entries = testing::folderEntries(folder.path());
  ASSERT_EQ(entries, testing::afterWrites({"tallyvon.ini"}));
  const std::string lockFile = *lockFileBeside("tallyvon.ini");
  EXPECT_EQ(lockFileBeside("TALLYVON.INI"), lockFile);
  EXPECT_TRUE(attributesOf(folder.file(lockFile)) & FILE_ATTRIBUTE_HIDDEN);
}

// Where no lock file can be made (here: a folder holds its name), requests
// lock the settings file itself, and writes are made in place.
TEST(ProfileFileWrite, WorksWhereNoLockFileCanBeMade) {
  ScratchFolder folder;
  const std::string path = folder.file("tallyvon.ini");
  std::filesystem::create_directory(
      testing::nativePath(folder.file(*lockFileBeside("tallyvon.ini"))));
  WindowSettings values;
  values.memory = {"1", std::string(5000, '2'), "3"};
  saveSettings(path, values);
  values.memory[1] = "2";
  saveSettings(path, values);
  EXPECT_EQ(loadSettings(path, WindowSettings{}), values);
  EXPECT_EQ(testing::folderEntries(folder.path()), testing::afterWrites({"tallyvon.ini"}));
}

}  // namespace
}  // namespace tallyvon
