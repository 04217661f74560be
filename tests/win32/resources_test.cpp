// The resources linked into the Windows programs (tallyvon.exe,
// tallyvon-eval.exe), read back the way Windows reads them: loaded as a data
// file, not run.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <utility>

namespace {

// `relativePath` is what finds the file; `fileName` and `description` are only compared with the
// strings in its version resource.
struct Program {
  const wchar_t* relativePath;  // from this test program's folder
  const wchar_t* fileName;
  const wchar_t* description;
};

// The evaluator must stay first: the suite at the end names index 0 "Eval" and any other index
// "Window".
const Program kPrograms[] = {
    {TALLYVON_EVAL_RELATIVE_PATH, L"tallyvon-eval.exe", L"Tallyvon command-line evaluator"},
#ifdef TALLYVON_WINDOW_RELATIVE_PATH
    {TALLYVON_WINDOW_RELATIVE_PATH, L"tallyvon.exe", L"Tallyvon calculator"},
#endif
};

// Takes the running test's own path, cuts it after the last backslash and appends the relative
// path, so the result doesn't depend on the current directory: C:\out\tests\t.exe leaves
// C:\out\tests\.
std::wstring programPath(const Program& program) {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  path.erase(path.find_last_of(L'\\') + 1);
  return path + program.relativePath;
}

class ProgramResources : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(programPath(GetParam()).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot load " << GetLastError();
  }
  void TearDown() override {
    // TearDown runs even after the ASSERT in SetUp has failed, and then there is no module to
    // free.
    if (module_) FreeLibrary(module_);
  }

  // Copies the resource's bytes out of the module, so they stay usable whatever happens to
  // module_. A missing resource gives an empty string, which the callers' size checks turn into a
  // failure.
  std::string resource(const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module_, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    return std::string(data, SizeofResource(module_, found));
  }

  HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// Laid over the bytes of the icon group, so the size must be exactly 4 + 4 + 4 + 2 = 14. Without
// the packing of 2 the compiler would pad it to 16, and each entry after the first would be read
// from the wrong place.
struct GroupIconEntry {
  BYTE width, height, colourCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInResource;
  WORD id;
};
#pragma pack(pop)

TEST_P(ProgramResources, MainIconHoldsThe256ColourImageAndEverySizeAndEachLoads) {
  const std::string group = resource(L"MAINICON", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
  // The group starts with a header of three WORDs, the last being the count at offset 4. The eight
  // images expected below make 6 + 8 * 14 = 118 bytes.
  ASSERT_GE(group.size(), 6u);
  const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
  ASSERT_EQ(group.size(), 6 + count * sizeof(GroupIconEntry));
  std::set<std::pair<int, int>> sizesAndBits;
  for (WORD i = 0; i < count; ++i) {
    GroupIconEntry entry;
    memcpy(&entry, group.data() + 6 + i * sizeof(GroupIconEntry), sizeof entry);
    // The width is a single byte, which can't hold 256; the format writes 0 for it.
    const int size = entry.width == 0 ? 256 : entry.width;
    sizesAndBits.insert({size, entry.bitCount});
    // An entry only names its image by id; the pixels are a resource of their own. If it is
    // missing, the empty string fails the size check below.
    std::string image = resource(MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3) /* RT_ICON */);
    ASSERT_EQ(image.size(), entry.bytesInResource) << size;
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()),
                                          static_cast<DWORD>(image.size()), TRUE, 0x00030000, size,
                                          size, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr) << size << "x" << size << ", " << entry.bitCount << " bits";
    if (icon) DestroyIcon(icon);
  }
  // Size and depth are kept as a pair because 32 pixels comes twice, with 8 bits (256 colours) and
  // with 32.
  const std::set<std::pair<int, int>> expected = {{16, 32}, {24, 32}, {32, 8},   {32, 32},
                                                  {48, 32}, {64, 32}, {128, 32}, {256, 32}};
  EXPECT_EQ(sizesAndBits, expected);
}

TEST_P(ProgramResources, ManifestAsksForCommonControls6AndPerMonitorDpiButNoCodePage) {
  const std::string manifest =
      resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  ASSERT_FALSE(manifest.empty());
  // The manifest is searched as plain text, so the order of the attributes and the spacing between
  // them count.
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm<"), std::string::npos);
  // Such an element can make the process's ANSI code page UTF-8 in place of the system's own, on
  // which reading old Shift-JIS memory texts depends.
  EXPECT_EQ(manifest.find("<activeCodePage"), std::string::npos);
}

// Looks in this one string table only; a name that is not there gives "(none)", which shows up
// readably in the failed comparison. The length counts the closing null, hence the - 1: "Tallyvon"
// is reported as 9.
std::wstring versionString(const std::string& block, const wchar_t* name) {
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"(none)";
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST_P(ProgramResources, VersionCarriesTheProjectVersionAndItsNames) {
  const std::wstring path = programPath(GetParam());
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  // The string serves as a plain byte buffer. VerQueryValueW returns pointers into it, so it must
  // outlive `fixed`.
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Each DWORD packs two 16-bit numbers, the higher-ranking one on top: 1.4.2 gives 0x00010004
  // here and 0x00020000 below, where the low half stays zero.
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD{TALLYVON_VERSION_MAJOR} << 16 | TALLYVON_VERSION_MINOR);
  EXPECT_EQ(fixed->dwFileVersionLS, DWORD{TALLYVON_VERSION_PATCH} << 16);
  EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});
  EXPECT_EQ(versionString(block, L"ProductName"), L"Tallyvon");
  EXPECT_EQ(versionString(block, L"OriginalFilename"), GetParam().fileName);
  EXPECT_EQ(versionString(block, L"FileDescription"), GetParam().description);
  EXPECT_EQ(versionString(block, L"FileVersion"), TALLYVON_VERSION_TEXT);
}

INSTANTIATE_TEST_SUITE_P(EachProgram, ProgramResources, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                           return info.index == 0 ? std::string("Eval") : std::string("Window");
                         });

}  // namespace
