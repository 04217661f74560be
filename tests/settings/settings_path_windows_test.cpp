// The settings file of a program whose path no ANSI code page can hold: the
// path from GetModuleFileNameW reaches the program as UTF-8, whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/file_system.h"
#include "settings/settings_path.h"
#include "tests/settings/child_process.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

// Sends the settings file's path, byte by byte, and ends.
TALLYVON_CHILD_BODY(sendSettingsFilePath) {
  for (const char c : settingsFilePath()) parent.send(c);
}

TEST(SettingsFilePathOnWindows, KeepsAFolderNameThatNoCodePageHolds) {
  testing::ScratchFolder folder;
  const std::string copies = folder.file("電卓 Ωmega ü");
  std::filesystem::create_directory(testing::nativePath(copies));
  const std::string program = copies + "\\numbers.old.exe";
  std::filesystem::copy_file(testing::nativePath(executablePath()), testing::nativePath(program));
  testing::ChildProcess child("sendSettingsFilePath", {}, program);
  std::string received;
  for (char c; (c = child.receive()) != '\0';) received += c;
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(received, copies + "\\numbers.old.ini");
}

}  // namespace
}  // namespace tallyvon
