// The worked examples in the comments of the settings headers, one row
// each, quoted as the header writes them. A row fails when the behaviour
// changes or the comment does; every "->" in a settings header must belong
// to a row, so that a new example cannot go untested.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "settings/file_system.h"
#include "settings/ini_file_exception.h"
#include "settings/profile_file.h"
#include "settings/profile_integer.h"
#include "settings/profile_text.h"
#include "settings/profile_value_form.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/temporary_file_name.h"
#include "settings/typed_profile.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using testing::ScratchFolder;

struct HeaderExample {
  const char* header;  // in settings/
  const char* quote;   // as the comment writes it; runs of blanks and line
                       // breaks with their "//" count as one blank
  std::function<std::string()> actual;
  std::string expected;
};

std::string shown(std::optional<std::int32_t> value) {
  return value ? std::to_string(*value) : "nullopt";
}

std::string shown(std::optional<std::string> value) { return value ? *value : "nullopt"; }

std::string shown(bool value) { return value ? "true" : "false"; }

// Several inputs of one example, their results one after another.
template <class Function>
std::string each(std::initializer_list<const char*> inputs, Function function) {
  std::string out;
  for (const char* input : inputs) {
    if (!out.empty()) out += " ";
    out += function(input);
  }
  return out;
}

// A settings file holding `text`, in a folder of its own for the row.
std::string fileWith(const ScratchFolder& folder, const std::string& text) {
  const std::string path = folder.file("t.ini");
  testing::writeBytes(path, text);
  return path;
}

// What a typed read of "[Window]\n<line>\n" gives; "defaultValue" when it
// gives the default whichever the default is.
std::string integerRead(const char* line) {
  ScratchFolder folder;
  const std::string path = fileWith(folder, std::string("[Window]\n") + line + "\n");
  const ProfileReader file(path);
  const std::int32_t low = readProfileInteger(file, "Window", "Left", -7);
  const std::int32_t high = readProfileInteger(file, "Window", "Left", 8);
  return low == -7 && high == 8 ? "defaultValue" : std::to_string(low);
}

std::string booleanRead(const char* line) {
  ScratchFolder folder;
  const std::string path = fileWith(folder, std::string("[Window]\n") + line + "\n");
  const ProfileReader file(path);
  const bool ifFalse = readProfileBoolean(file, "Window", "OnKey", false);
  const bool ifTrue = readProfileBoolean(file, "Window", "OnKey", true);
  return !ifFalse && ifTrue ? "defaultValue" : shown(ifFalse);
}

std::string stringRead(const char* line) {
  ScratchFolder folder;
  const std::string path = fileWith(folder, std::string("[Memory]\n") + line + "\n");
  const ProfileReader file(path);
  const std::string ifA = readProfileString(file, "Memory", "memory1", "A");
  const std::string ifB = readProfileString(file, "Memory", "memory1", "B");
  return ifA == "A" && ifB == "B" ? "defaultValue" : "\"" + ifA + "\"";
}

std::string integerWritten(std::int32_t value) {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  {
    ProfileWriter file(path);
    writeProfileInteger(file, "Window", "Left", value);
  }
  return "\"" + *readProfileValue(path, "Window", "Left") + "\"";
}

std::string settingsLoaded(const std::string& text) {
  ScratchFolder folder;
  WindowSettings current;
  current.top = 77;
  current.memory = {"m", "", ""};
  WindowSettings expected = current;
  expected.left = 31;
  expected.onKey = true;
  return loadSettings(fileWith(folder, text), current) == expected
             ? "left 31, onKey true, rest current"
             : "something else";
}

std::string firstRunFile() {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  saveSettings(path, loadSettings(path, WindowSettings{}));
  std::string lines = testing::readBytes(path);
  std::replace(lines.begin(), lines.end(), '\n', ' ');
  return lines;
}

std::string whatFailsOnAFolder() {
  ScratchFolder folder;
  try {
    LockedFile file(folder.path(), kFileLockWait);
    return "no failure";
  } catch (const std::system_error& error) {
    return std::string("\"") + error.what() + "\"";
  }
}

std::string reasonForAFolder() {
  ScratchFolder folder;
  try {
    writeProfileValue(folder.path(), "Window", "Left", "1");
    return "no failure";
  } catch (const EIniFileException& error) {
    return "reason() \"" + error.reason() + "\"";
  }
}

// clang-format off
const std::vector<HeaderExample>& examples() {
  static const std::vector<HeaderExample> rows = {
      {"file_system.h", R"(a folder in the file's place -> "open file: Is a directory")",
       whatFailsOnAFolder, "\"open file: Is a directory\""},

      {"ini_file_exception.h", R"(EIniFileException("/opt/calc/tallyvon.ini").what() -> "/opt/calc/tallyvon.ini に書き込めません")",
       [] { return std::string(EIniFileException("/opt/calc/tallyvon.ini").what()); },
       "/opt/calc/tallyvon.ini に書き込めません"},
      {"ini_file_exception.h", R"(A write to a folder in the file's place -> reason() "open file: Is a directory")",
       reasonForAFolder, "reason() \"open file: Is a directory\""},

      {"profile_integer.h", R"("0x1F", "0X1f", "$1F", "x1F" -> 31)",
       [] { return each({"0x1F", "0X1f", "$1F", "x1F"}, [](auto t) { return shown(parseProfileInteger(t)); }); },
       "31 31 31 31"},
      {"profile_integer.h", R"("007" -> 7)", [] { return shown(parseProfileInteger("007")); }, "7"},
      {"profile_integer.h", R"(" 42" -> 42)", [] { return shown(parseProfileInteger(" 42")); }, "42"},
      {"profile_integer.h", R"("-5" -> -5)", [] { return shown(parseProfileInteger("-5")); }, "-5"},
      {"profile_integer.h", R"("+5" -> 5)", [] { return shown(parseProfileInteger("+5")); }, "5"},
      {"profile_integer.h", R"("$FFFFFFFF" -> -1)", [] { return shown(parseProfileInteger("$FFFFFFFF")); }, "-1"},
      {"profile_integer.h", R"("-2147483648" -> itself)",
       [] { return shown(parseProfileInteger("-2147483648")); }, "-2147483648"},
      {"profile_integer.h", R"("-0x10", "0x", "12px", "42 ", "2147483648", "$100000000", "" -> nullopt)",
       [] { return each({"-0x10", "0x", "12px", "42 ", "2147483648", "$100000000", ""},
                        [](auto t) { return shown(parseProfileInteger(t)); }); },
       "nullopt nullopt nullopt nullopt nullopt nullopt nullopt"},

      {"profile_text.h", R"(section: "Window" -> true)", [] { return shown(isValidProfileSectionName("Window")); }, "true"},
      {"profile_text.h", R"(" Left" -> false)", [] { return shown(isValidProfileSectionName(" Left")); }, "false"},
      {"profile_text.h", R"("a]b" -> false)", [] { return shown(isValidProfileSectionName("a]b")); }, "false"},
      {"profile_text.h", R"("a=b" -> true)", [] { return shown(isValidProfileSectionName("a=b")); }, "true"},
      {"profile_text.h", R"(key: "Memory1" -> true)", [] { return shown(isValidProfileKeyName("Memory1")); }, "true"},
      {"profile_text.h", R"("Left\t" -> false)", [] { return shown(isValidProfileKeyName("Left\t")); }, "false"},
      {"profile_text.h", R"("a=b" -> false)", [] { return shown(isValidProfileKeyName("a=b")); }, "false"},
      {"profile_text.h", R"(";a" -> false)", [] { return shown(isValidProfileKeyName(";a")); }, "false"},
      {"profile_text.h", R"(("[window]\r\n left = 664 \r\n", "Window", "LEFT") -> "664")",
       [] { return shown(findProfileValue("[window]\r\n left = 664 \r\n", "Window", "LEFT")); }, "664"},
      {"profile_text.h", R"(("[Memory]\nmemory1=\n", "Memory", "Memory1") -> "")",
       [] { return shown(findProfileValue("[Memory]\nmemory1=\n", "Memory", "Memory1")); }, ""},
      {"profile_text.h", R"(("\xEF\xBB\xBF[Window]\nLeft=5\n", "Window", "Left") -> "5")",
       [] { return shown(findProfileValue("\xEF\xBB\xBF[Window]\nLeft=5\n", "Window", "Left")); }, "5"},
      {"profile_text.h", R"(("", "Window", "Left", "664") -> "[Window]\nLeft=664\n")",
       [] { return withProfileValue("", "Window", "Left", "664"); }, "[Window]\nLeft=664\n"},
      {"profile_text.h", R"(("[Memory]\r\nMemory1=12.5\r\n", "Memory", "memory1", "7") -> "[Memory]\r\nMemory1=7\r\n")",
       [] { return withProfileValue("[Memory]\r\nMemory1=12.5\r\n", "Memory", "memory1", "7"); },
       "[Memory]\r\nMemory1=7\r\n"},
      {"profile_text.h", R"(("\xEF\xBB\xBF[Window]\nLeft=5\n", "Window", "Left", "6") -> "\xEF\xBB\xBF[Window]\nLeft=6\n")",
       [] { return withProfileValue("\xEF\xBB\xBF[Window]\nLeft=5\n", "Window", "Left", "6"); },
       "\xEF\xBB\xBF[Window]\nLeft=6\n"},

      {"profile_value_form.h", R"("12.5" -> "12.5")", [] { return encodeProfileValue("12.5"); }, "12.5"},
      {"profile_value_form.h", R"("" -> "")", [] { return encodeProfileValue(""); }, ""},
      {"profile_value_form.h", R"("a=b[c]" -> "a=b[c]")", [] { return encodeProfileValue("a=b[c]"); }, "a=b[c]"},
      {"profile_value_form.h", R"(" 7 " -> "\" 7 \"")", [] { return encodeProfileValue(" 7 "); }, "\" 7 \""},
      {"profile_value_form.h", R"("x;y" -> "\"x;y\"")", [] { return encodeProfileValue("x;y"); }, "\"x;y\""},
      {"profile_value_form.h", R"("one\ntwo" -> "\"one\\ntwo\"")", [] { return encodeProfileValue("one\ntwo"); },
       "\"one\\ntwo\""},
      {"profile_value_form.h", R"("\"q\"" -> "\"\"q\"\"")", [] { return encodeProfileValue("\"q\""); }, "\"\"q\"\""},
      {"profile_value_form.h", R"("  12.5 " -> "12.5")", [] { return decodeProfileValue("  12.5 "); }, "12.5"},
      {"profile_value_form.h", R"("\" 7 \"" -> " 7 ")", [] { return decodeProfileValue("\" 7 \""); }, " 7 "},
      {"profile_value_form.h", R"("\"a\\nb\"" -> "a" LF "b")", [] { return decodeProfileValue("\"a\\nb\""); }, "a\nb"},
      {"profile_value_form.h", R"("\"unclosed" -> "\"unclosed")", [] { return decodeProfileValue("\"unclosed"); },
       "\"unclosed"},
      {"profile_value_form.h", R"("C:\\temp" (plain) -> "C:\\temp")", [] { return decodeProfileValue("C:\\temp"); },
       "C:\\temp"},

      {"settings.h", R"([Window] Left=664 Top=18 width=300 OnTop=0 OnKey=0 OnMem=0 [Memory] memory1= memory2= memory3=)",
       firstRunFile,
       "[Window] Left=664 Top=18 width=300 OnTop=0 OnKey=0 OnMem=0 [Memory] memory1= memory2= memory3= "},
      {"settings.h", R"(file "[window]\nleft=0x1F\nOnKey=2\n" -> left 31, onKey true, rest current)",
       [] { return settingsLoaded("[window]\nleft=0x1F\nOnKey=2\n"); }, "left 31, onKey true, rest current"},

      {"settings_path.h", R"("/opt/calc/tallyvon" -> "/opt/calc/tallyvon.ini")",
       [] { return settingsPathForExecutable("/opt/calc/tallyvon"); }, "/opt/calc/tallyvon.ini"},
      {"settings_path.h", R"("/opt/my.tools/numbers" -> "/opt/my.tools/numbers.ini")",
       [] { return settingsPathForExecutable("/opt/my.tools/numbers"); }, "/opt/my.tools/numbers.ini"},
      {"settings_path.h", R"("/opt/numbers.old.exe" -> "/opt/numbers.old.ini")",
       [] { return settingsPathForExecutable("/opt/numbers.old.exe"); }, "/opt/numbers.old.ini"},
      {"settings_path.h", R"("C:\\My.Tools\\numbers", kWindows -> "C:\\My.Tools\\numbers.ini")",
       [] { return settingsPathForExecutable("C:\\My.Tools\\numbers", PathStyle::kWindows); },
       "C:\\My.Tools\\numbers.ini"},
      {"settings_path.h", R"(("/opt/calc/tallyvon", "/home/ann") -> "/opt/calc/tallyvon.ini")",
       [] { return settingsPathForProgram("/opt/calc/tallyvon", "/home/ann"); }, "/opt/calc/tallyvon.ini"},
      {"settings_path.h", R"(("", "/home/ann") -> "/home/ann/tallyvon.ini")",
       [] { return settingsPathForProgram("", "/home/ann"); }, "/home/ann/tallyvon.ini"},
      {"settings_path.h", R"(("/home/ann/.config", "/home/ann") -> "/home/ann/.config/tallyvon/tallyvon.ini")",
       [] { return settingsPathInConfigHome("/home/ann/.config", "/home/ann"); },
       "/home/ann/.config/tallyvon/tallyvon.ini"},
      {"settings_path.h", R"(("/srv/ann/config/", "/home/ann") -> "/srv/ann/config/tallyvon/tallyvon.ini")",
       [] { return settingsPathInConfigHome("/srv/ann/config/", "/home/ann"); },
       "/srv/ann/config/tallyvon/tallyvon.ini"},
      {"settings_path.h", R"(("", "/home/ann") -> "/home/ann/.config/tallyvon/tallyvon.ini")",
       [] { return settingsPathInConfigHome("", "/home/ann"); }, "/home/ann/.config/tallyvon/tallyvon.ini"},
      {"settings_path.h", R"(("config", "/home/ann/") -> "/home/ann/.config/tallyvon/tallyvon.ini")",
       [] { return settingsPathInConfigHome("config", "/home/ann/"); }, "/home/ann/.config/tallyvon/tallyvon.ini"},
      {"settings_path.h", R"(("", "home/ann") -> "")", [] { return settingsPathInConfigHome("", "home/ann"); }, ""},

      {"temporary_file_name.h", R"(("tallyvon.ini", 0x0123abcd) -> ".tallyvon-4b6d2734460f6990-0123abcd.tmp")",
       [] { return temporaryFileName("tallyvon.ini", 0x0123abcd); }, ".tallyvon-4b6d2734460f6990-0123abcd.tmp"},
      {"temporary_file_name.h", R"(("numbers.ini", 7) -> ".tallyvon-c8cb8b8ba42fa135-00000007.tmp")",
       [] { return temporaryFileName("numbers.ini", 7); }, ".tallyvon-c8cb8b8ba42fa135-00000007.tmp"},
      {"temporary_file_name.h", R"((".tallyvon-4b6d2734460f6990-ffffffff.tmp", "tallyvon.ini") -> true)",
       [] { return shown(isTemporaryFileOf(".tallyvon-4b6d2734460f6990-ffffffff.tmp", "tallyvon.ini")); }, "true"},
      {"temporary_file_name.h", R"((".tallyvon-4b6d2734460f6990-ffffffff.tmp", "numbers.ini") -> false)",
       [] { return shown(isTemporaryFileOf(".tallyvon-4b6d2734460f6990-ffffffff.tmp", "numbers.ini")); }, "false"},
      {"temporary_file_name.h", R"((".tallyvon-4b6d2734460f6990-0123abcd.tmp~", "tallyvon.ini") -> false)",
       [] { return shown(isTemporaryFileOf(".tallyvon-4b6d2734460f6990-0123abcd.tmp~", "tallyvon.ini")); }, "false"},
      {"temporary_file_name.h", R"((".tallyvon.ini.tmp123456789", "tallyvon.ini") -> true)",
       [] { return shown(isTemporaryFileOf(".tallyvon.ini.tmp123456789", "tallyvon.ini")); }, "true"},
      {"temporary_file_name.h", R"((".tallyvon.ini.tmp", "tallyvon.ini") -> false)",
       [] { return shown(isTemporaryFileOf(".tallyvon.ini.tmp", "tallyvon.ini")); }, "false"},
      {"temporary_file_name.h", R"("TALLYVON.INI" -> ".tallyvon-f043684e5f541db0.lock")",
       [] { return lockFileName("TALLYVON.INI"); }, ".tallyvon-f043684e5f541db0.lock"},

      {"typed_profile.h", R"("Left=0x1F" -> 31)", [] { return integerRead("Left=0x1F"); }, "31"},
      {"typed_profile.h", R"("Left=12px" -> defaultValue)", [] { return integerRead("Left=12px"); }, "defaultValue"},
      {"typed_profile.h", R"(no "Left" -> defaultValue)", [] { return integerRead(""); }, "defaultValue"},
      {"typed_profile.h", R"("OnKey=2" -> true)", [] { return booleanRead("OnKey=2"); }, "true"},
      {"typed_profile.h", R"("OnKey=-1" -> true)", [] { return booleanRead("OnKey=-1"); }, "true"},
      {"typed_profile.h", R"("OnKey=0" -> false)", [] { return booleanRead("OnKey=0"); }, "false"},
      {"typed_profile.h", R"("OnKey=yes" -> defaultValue)", [] { return booleanRead("OnKey=yes"); }, "defaultValue"},
      {"typed_profile.h", R"("OnKey=" -> defaultValue)", [] { return booleanRead("OnKey="); }, "defaultValue"},
      {"typed_profile.h", R"("memory1=12.5" -> "12.5")", [] { return stringRead("memory1=12.5"); }, "\"12.5\""},
      {"typed_profile.h", R"("memory1=" -> "")", [] { return stringRead("memory1="); }, "\"\""},
      {"typed_profile.h", R"(no "memory1" -> defaultValue)", [] { return stringRead(""); }, "defaultValue"},
      {"typed_profile.h", R"(-5 -> "-5")", [] { return integerWritten(-5); }, "\"-5\""},
      {"typed_profile.h", R"(664 -> "664")", [] { return integerWritten(664); }, "\"664\""},
  };
  return rows;
}
// clang-format on

// The text of a header's comments: each "//" line without its marker, all
// joined, with every run of blanks made one blank.
std::string commentText(const std::string& header) {
  std::ifstream in(std::string(TALLYVON_SOURCE_DIR) + "/settings/" + header);
  std::string joined;
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, 2, "//") != 0) continue;
    joined += " " + line.substr(start + 2);
  }
  return joined;
}

std::string withSingleBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> settingsHeaders() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TALLYVON_SOURCE_DIR) + "/settings")) {
    if (entry.path().extension() == ".h") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SettingsHeaderExamples, Hold) {
  for (const HeaderExample& example : examples()) {
    EXPECT_EQ(example.actual(), example.expected) << example.header << ": " << example.quote;
  }
}

TEST(SettingsHeaderExamples, AreQuotedExactlyFromTheirHeaders) {
  for (const HeaderExample& example : examples()) {
    const std::string comments = withSingleBlanks(commentText(example.header));
    EXPECT_NE(comments.find(withSingleBlanks(example.quote)), std::string::npos)
        << example.header << " no longer says: " << example.quote;
  }
}

TEST(SettingsHeaderExamples, CoverEveryExampleOfEveryHeader) {
  const std::vector<std::string> headers = settingsHeaders();
  ASSERT_FALSE(headers.empty());
  for (const std::string& header : headers) {
    const std::string comments = withSingleBlanks(commentText(header));
    std::vector<bool> covered(comments.size(), false);
    for (const HeaderExample& example : examples()) {
      if (example.header != header) continue;
      const std::string quote = withSingleBlanks(example.quote);
      for (std::size_t at = comments.find(quote); at != std::string::npos;
           at = comments.find(quote, at + 1)) {
        std::fill(covered.begin() + at, covered.begin() + at + quote.size(), true);
      }
    }
    for (std::size_t at = comments.find("->"); at != std::string::npos;
         at = comments.find("->", at + 1)) {
      EXPECT_TRUE(covered[at]) << header << ": no row for the example around \""
                               << comments.substr(at > 60 ? at - 60 : 0, 100) << "\"";
    }
  }
}

}  // namespace
}  // namespace tallyvon
