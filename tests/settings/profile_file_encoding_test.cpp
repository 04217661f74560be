// Settings files saved in UTF-16 (Notepad's "Unicode", little- and
// big-endian, with CRLF or LF): read as their text, and changed in UTF-16
// with every line that the change left alone kept byte for byte.

#include "settings/profile_file_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/profile_file.h"
#include "settings/settings.h"
#include "settings/utf16_line.h"
#include "tests/common/first_run_settings.h"
#include "tests/settings/test_files.h"
#include "tests/settings/utf16_files.h"

namespace tallyvon {
namespace {

using namespace std::string_literals;
using testing::ByteOrder;
using testing::ScratchFolder;
using testing::utf16File;
using testing::withLineEnds;

struct EncodingCase {
  const char* name;
  std::string bytes;
  ProfileFileEncoding expected;
};

class ProfileFileEncodingFound : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ProfileFileEncodingFound, ByTheByteOrderMark) {
  EXPECT_EQ(profileFileEncodingOf(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFileEncodingFound,
    ::testing::Values(
        EncodingCase{"LittleEndian", "\xFF\xFE[\0"s, ProfileFileEncoding::kUtf16LittleEndian},
        EncodingCase{"BigEndian", "\xFE\xFF\0["s, ProfileFileEncoding::kUtf16BigEndian},
        EncodingCase{"MarkAlone", "\xFF\xFE", ProfileFileEncoding::kUtf16LittleEndian},
        EncodingCase{"Utf8Mark", "\xEF\xBB\xBF[W]", ProfileFileEncoding::kEightBit},
        EncodingCase{"Plain", "[Window]", ProfileFileEncoding::kEightBit},
        EncodingCase{"OneByte", "\xFF", ProfileFileEncoding::kEightBit},
        EncodingCase{"Empty", "", ProfileFileEncoding::kEightBit},
        // Without its mark UTF-16 is not recognised: such a file stays as
        // it is, bytes among bytes.
        EncodingCase{"NoMark", "[\0W\0]\0"s, ProfileFileEncoding::kEightBit}),
    [](const auto& info) { return std::string(info.param.name); });

// A text change of a UTF-16 file, with the bytes that must come of it.
struct TextChangeCase {
  const char* name;
  std::u16string before;
  std::string newText;
  std::u16string after;
};

class ProfileFileUtf16Change : public ::testing::TestWithParam<TextChangeCase> {};

TEST_P(ProfileFileUtf16Change, KeepsTheUnchangedLinesAndTheByteOrder) {
  const TextChangeCase& c = GetParam();
  for (const ByteOrder order : {ByteOrder::kLittleEndian, ByteOrder::kBigEndian}) {
    EXPECT_EQ(profileFileWithText(utf16File(c.before, order), c.newText), utf16File(c.after, order))
        << (order == ByteOrder::kBigEndian ? "big-endian" : "little-endian");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFileUtf16Change,
    ::testing::Values(TextChangeCase{"OneValue", u"[W]\r\nL=1\r\nT=2\r\n", "[W]\r\nL=5\r\nT=2\r\n",
                                     u"[W]\r\nL=5\r\nT=2\r\n"},
                      TextChangeCase{"NewLastLine", u"[W]\nL=1", "[W]\nL=1\nT=2\n",
                                     u"[W]\nL=1\nT=2\n"},
                      TextChangeCase{"MarkAlone", u"", "[W]\nL=1\n", u"[W]\nL=1\n"},
                      // Lines that no text can stand for exactly (a lone surrogate) stay
                      // as their units were, before and after the change.
                      TextChangeCase{"LoneSurrogatesAround", u";\xD800\n[W]\nL=1\n;\xDFFF\n",
                                     textOfUtf16Line(u";\xD800") + "\n[W]\nL=2\n" +
                                         textOfUtf16Line(u";\xDFFF") + "\n",
                                     u";\xD800\n[W]\nL=2\n;\xDFFF\n"},
                      // A character beyond U+FFFF, a surrogate pair, comes back whole.
                      TextChangeCase{"SurrogatePair", u"[W]\nm=\xD83D\xDE00\n",
                                     "[W]\nm=" + textOfUtf16Line(u"\xD83D\xDE00") + "\nL=1\n",
                                     u"[W]\nm=\xD83D\xDE00\nL=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFileUtf16Change, AnOddLastByteStaysAtTheEnd) {
  const std::string before = utf16File(u"[W]\nL=1\n", ByteOrder::kLittleEndian) + "\x07";
  EXPECT_EQ(profileTextOfFile(before), "[W]\nL=1\n");
  EXPECT_EQ(profileFileWithText(before, "[W]\nL=2\n"),
            utf16File(u"[W]\nL=2\n", ByteOrder::kLittleEndian) + "\x07");
}

// The settings of a window in a file that Notepad saved as "Unicode" or
// "Unicode big endian", with its line ends, read and saved as the program
// does.
struct Utf16SettingsCase {
  const char* name;
  ByteOrder order;
  std::u16string lineEnd;
};

class SettingsFileInUtf16 : public ::testing::TestWithParam<Utf16SettingsCase> {
 protected:
  SettingsFileInUtf16() : path_(folder_.file("tallyvon.ini")) {}

  // The file with `text`, its line feeds made the case's line ends.
  std::string fileOf(std::u16string_view text) const {
    return utf16File(withLineEnds(text, GetParam().lineEnd), GetParam().order);
  }

  ScratchFolder folder_;
  const std::string path_;
};

// ASCII text as UTF-16.
std::u16string utf16OfAscii(const std::string& text) { return {text.begin(), text.end()}; }

// Every key, a comment in Japanese with a lone surrogate that no text can
// hold, and memory texts beyond ASCII (the slots after the third empty).
const std::u16string kAllKeys =
    u"; 電卓の設定 \xD800\n"
    u"[Window]\n"
    u"Left=-5\n"
    u"Top=18\n"
    u"width=412\n"
    u"OnTop=0\n"
    u"OnKey=1\n"
    u"OnMem=0\n"
    u"[Memory]\n"
    u"memory1=電卓\n"
    u"memory2= \" 7 \"\n"
    u"memory3=Größe\n" +
    utf16OfAscii(testing::memoryLines({}, "\n", 4));

TEST_P(SettingsFileInUtf16, ReadsTheValues) {
  testing::writeBytes(path_, fileOf(kAllKeys));
  WindowSettings expected;
  expected.left = -5;
  expected.width = 412;
  expected.onKey = true;
  expected.memory = {textOfUtf16Line(u"電卓"), " 7 ", textOfUtf16Line(u"Größe")};
  EXPECT_EQ(loadSettings(path_, WindowSettings{}), expected);
}

TEST_P(SettingsFileInUtf16, AnUnchangedSaveLeavesTheFileByteForByte) {
  const std::string before = fileOf(kAllKeys);
  testing::writeBytes(path_, before);
  saveSettings(path_, loadSettings(path_, WindowSettings{}));
  EXPECT_EQ(testing::readBytes(path_), before);
}

// Changed values, and keys that the file lacks, are written in UTF-16 in
// the file's byte order and with its line ends; a memory text typed into
// the window (UTF-8) arrives as its characters.
TEST_P(SettingsFileInUtf16, ChangedAndNewKeysAreWrittenInUtf16) {
  testing::writeBytes(path_, fileOf(u"; 電卓の設定 \xD800\n"
                                    u"[Window]\n"
                                    u"Left=-5\n"
                                    u"[Memory]\n"
                                    u"memory1=電卓\n"));
  WindowSettings values = loadSettings(path_, WindowSettings{});
  values.left = 7;
  values.memory[1] =
      "\xE9\x9B\xBB"
      "1";  // "電1" as typed
  saveSettings(path_, values);
  EXPECT_EQ(testing::readBytes(path_), fileOf(u"; 電卓の設定 \xD800\n"
                                              u"[Window]\n"
                                              u"Left=7\n"
                                              u"Top=18\n"
                                              u"width=300\n"
                                              u"OnTop=0\n"
                                              u"OnKey=0\n"
                                              u"OnMem=0\n"
                                              u"[Memory]\n"
                                              u"memory1=電卓\n"
                                              u"memory2=電1\n" +
                                              utf16OfAscii(testing::memoryLines({}, "\n", 3))));
  // Read back, the typed text is its characters again, in the system's
  // 8-bit text (on a Japanese Windows: Shift-JIS, as the window reads it).
  WindowSettings loaded = loadSettings(path_, WindowSettings{});
  EXPECT_TRUE(utf16OfTextLine(loaded.memory[1]) == u"電1");
  loaded.memory[1] = values.memory[1];
  EXPECT_EQ(loaded, values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileInUtf16,
    ::testing::Values(Utf16SettingsCase{"LittleEndianCrLf", ByteOrder::kLittleEndian, u"\r\n"},
                      Utf16SettingsCase{"LittleEndianLf", ByteOrder::kLittleEndian, u"\n"},
                      Utf16SettingsCase{"BigEndianCrLf", ByteOrder::kBigEndian, u"\r\n"},
                      Utf16SettingsCase{"BigEndianLf", ByteOrder::kBigEndian, u"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyvon
