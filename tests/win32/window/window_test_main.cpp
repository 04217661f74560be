// The window tests, and a second process of theirs: started as
//   tallyvon_win32_window_tests --hold-without-sharing PATH MILLISECONDS
// it opens the file at PATH with no sharing, as a virus scanner or a
// backup tool does, keeps it open that long (0: until it is ended) and
// exits.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

int holdWithoutSharing(const wchar_t* path, const wchar_t* milliseconds) {
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const long wait = std::wcstol(milliseconds, nullptr, 10);
  Sleep(wait > 0 ? static_cast<DWORD>(wait) : INFINITE);
  CloseHandle(file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments != nullptr && count == 4 &&
      std::wstring(arguments[1]) == L"--hold-without-sharing") {
    return holdWithoutSharing(arguments[2], arguments[3]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
