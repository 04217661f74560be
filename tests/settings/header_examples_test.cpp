// The worked examples in the comments of the settings headers, one row
// each, quoted as the header writes them. A row fails when the behaviour
// changes or the comment does; every "->" in a settings header must belong
// to a row, so that a new example cannot go untested.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "settings/file_system.h"
#include "settings/ini_file_exception.h"
#include "settings/profile_file.h"
#include "settings/profile_file_encoding.h"
#include "settings/profile_integer.h"
#include "settings/profile_text.h"
#include "settings/profile_value_form.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/temporary_file_name.h"
#include "settings/typed_profile.h"
#ifdef _WIN32
#include "settings/utf16_line_windows.h"
#endif
#include "tests/common/first_run_settings.h"
#include "tests/settings/test_files.h"

namespace tallyvon {
namespace {

using namespace std::string_literals;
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

// What writeOptionalProfileBoolean leaves of OnHist in a file holding
// `text`: its value in quotes, or "nothing written".
std::string optionalBooleanWritten(const std::string& text, bool value, bool defaultValue) {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  testing::writeBytes(path, "[Window]\nLeft=1\n" + text);
  {
    ProfileWriter file(path);
    writeOptionalProfileBoolean(file, "Window", "OnHist", value, defaultValue);
  }
  const std::optional<std::string> found = readProfileValue(path, "Window", "OnHist");
  return found ? "\"OnHist=" + *found + "\"" : "nothing written";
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

// What loadSettings finds at a path that holds nothing, the text, or a
// folder.
std::string fileStateFound(const char* what) {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  if (std::string(what) == "folder") {
    std::filesystem::create_directory(testing::nativePath(path));
  } else if (std::string(what) != "nothing") {
    testing::writeBytes(path, what);
  }
  SettingsFileState state{};
  loadSettings(path, WindowSettings{}, state);
  switch (state) {
    case SettingsFileState::kRead: return "kRead";
    case SettingsFileState::kMissing: return "kMissing";
    case SettingsFileState::kUnreadable: return "kUnreadable";
  }
  return "?";
}

// The file after saveChangedSettings from the default values to `values`,
// or "still no file".
std::string afterChangedSave(const char* before, const WindowSettings& values) {
  ScratchFolder folder;
  const std::string path = folder.file("t.ini");
  if (before != nullptr) testing::writeBytes(path, before);
  saveChangedSettings(path, WindowSettings{}, values);
  return testing::exists(path) ? "\"" + testing::readBytes(path) + "\"" : "still no file";
}

// The first-run file of the one fixture as settings.h shows it, its lines
// one after another: "[Window] Left=664 ... [Memory] memory1= ..."
const std::string& firstRunFileShown() {
  static const std::string shown = [] {
    std::string lines = testing::firstRunSettingsFile();
    lines.pop_back();
    std::replace(lines.begin(), lines.end(), '\n', ' ');
    return lines;
  }();
  return shown;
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

#ifdef _WIN32
// A UTF-16 text's units in hexadecimal, as "u+0041 u+96FB".
std::string unitsShown(std::u16string_view units) {
  std::string out;
  for (const char16_t unit : units) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "u+%04X", static_cast<unsigned>(unit));
    if (!out.empty()) out += " ";
    out += hex;
  }
  return out;
}
#endif

std::string encodingName(ProfileFileEncoding encoding) {
  switch (encoding) {
    case ProfileFileEncoding::kEightBit: return "kEightBit";
    case ProfileFileEncoding::kUtf16LittleEndian: return "kUtf16LittleEndian";
    case ProfileFileEncoding::kUtf16BigEndian: return "kUtf16BigEndian";
  }
  return "?";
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

      {"profile_file_encoding.h", R"("\xFF\xFE[\0" -> kUtf16LittleEndian)",
       [] { return encodingName(profileFileEncodingOf("\xFF\xFE[\0"s)); }, "kUtf16LittleEndian"},
      {"profile_file_encoding.h", R"("\xFE\xFF\0[" -> kUtf16BigEndian)",
       [] { return encodingName(profileFileEncodingOf("\xFE\xFF\0["s)); }, "kUtf16BigEndian"},
      {"profile_file_encoding.h", R"("[Window]" -> kEightBit)",
       [] { return encodingName(profileFileEncodingOf("[Window]")); }, "kEightBit"},
      {"profile_file_encoding.h", R"("\xEF\xBB\xBF[Window]" -> kEightBit)",
       [] { return encodingName(profileFileEncodingOf("\xEF\xBB\xBF[Window]")); }, "kEightBit"},
      {"profile_file_encoding.h", R"("[Window]\nLeft=5\n" -> itself)",
       [] { return profileTextOfFile("[Window]\nLeft=5\n") == "[Window]\nLeft=5\n" ? "itself" : "changed"; }, "itself"},
      {"profile_file_encoding.h", R"("\xFF\xFE" "L\0=\0" "5\0\r\0\n\0" -> "L=5\r\n")",
       [] { return profileTextOfFile("\xFF\xFE" "L\0=\0" "5\0\r\0\n\0"s); }, "L=5\r\n"},
      {"profile_file_encoding.h", R"(("[W]\n", "[W]\nL=1\n") -> "[W]\nL=1\n")",
       [] { return profileFileWithText("[W]\n", "[W]\nL=1\n"); }, "[W]\nL=1\n"},
      {"profile_file_encoding.h", R"(("\xFE\xFF\0L\0=\0" "5", "L=6") -> "\xFE\xFF\0L\0=\0" "6")",
       [] { return profileFileWithText("\xFE\xFF\0L\0=\0" "5"s, "L=6"); }, "\xFE\xFF\0L\0=\0" "6"s},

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

      {"profile_value_form.h", R"("12.5" -> "12.5")", [] { return std::string(profileValueKept("12.5")); }, "12.5"},
      {"profile_value_form.h", R"("1\n2" -> "1")", [] { return std::string(profileValueKept("1\n2")); }, "1"},
      {"profile_value_form.h", R"("a\r\nb" -> "a\r")", [] { return std::string(profileValueKept("a\r\nb")); }, "a\r"},
      {"profile_value_form.h", R"("12.5" -> "12.5")", [] { return encodeProfileValue("12.5"); }, "12.5"},
      {"profile_value_form.h", R"("" -> "")", [] { return encodeProfileValue(""); }, ""},
      {"profile_value_form.h", R"("a;b" -> "a;b")", [] { return encodeProfileValue("a;b"); }, "a;b"},
      {"profile_value_form.h", R"("C:\\t" -> "C:\\t")", [] { return encodeProfileValue("C:\\t"); }, "C:\\t"},
      {"profile_value_form.h", R"(" 7 " -> "\" 7 \"")", [] { return encodeProfileValue(" 7 "); }, "\" 7 \""},
      {"profile_value_form.h", R"("\"q\"" -> "\"\"q\"\"")", [] { return encodeProfileValue("\"q\""); }, "\"\"q\"\""},
      {"profile_value_form.h", R"("'12'" -> "\"'12'\"")", [] { return encodeProfileValue("'12'"); }, "\"'12'\""},
      {"profile_value_form.h", R"("'12" -> "'12")", [] { return encodeProfileValue("'12"); }, "'12"},
      {"profile_value_form.h", R"("one\ntwo" -> "one")", [] { return encodeProfileValue("one\ntwo"); }, "one"},
      {"profile_value_form.h", R"("  12.5 " -> "12.5")", [] { return decodeProfileValue("  12.5 "); }, "12.5"},
      {"profile_value_form.h", R"("\" 7 \"" -> " 7 ")", [] { return decodeProfileValue("\" 7 \""); }, " 7 "},
      {"profile_value_form.h", R"("\"a\\b\\\\c\"" -> "a\\b\\\\c")", [] { return decodeProfileValue("\"a\\b\\\\c\""); },
       "a\\b\\\\c"},
      {"profile_value_form.h", R"("\"unclosed" -> "\"unclosed")", [] { return decodeProfileValue("\"unclosed"); },
       "\"unclosed"},
      {"profile_value_form.h", R"("'abc'" -> "abc")", [] { return decodeProfileValue("'abc'"); }, "abc"},
      {"profile_value_form.h", R"("\"'q'\"" -> "'q'")", [] { return decodeProfileValue("\"'q'\""); }, "'q'"},
      {"profile_value_form.h", R"("a;b" -> "a;b")", [] { return decodeProfileValue("a;b"); }, "a;b"},

      {"settings.h", firstRunFileShown().c_str(), firstRunFile, firstRunFileShown() + " "},
      {"settings.h", R"(file "[window]\nleft=0x1F\nOnKey=2\n" -> left 31, onKey true, rest current)",
       [] { return settingsLoaded("[window]\nleft=0x1F\nOnKey=2\n"); }, "left 31, onKey true, rest current"},
      {"settings.h", R"(no file -> kMissing)", [] { return fileStateFound("nothing"); }, "kMissing"},
      {"settings.h", R"("[Window]\nLeft=5\n" -> kRead)", [] { return fileStateFound("[Window]\nLeft=5\n"); }, "kRead"},
      {"settings.h", R"(an empty file -> kRead)", [] { return fileStateFound(""); }, "kRead"},
      {"settings.h", R"(a folder -> kUnreadable)", [] { return fileStateFound("folder"); }, "kUnreadable"},
      {"settings.h", R"(file "[Window]\nLeft=1\nTop=2\n", baseline left 664, values left 700 -> "[Window]\nLeft=700\nTop=2\n")",
       [] {
         WindowSettings values;
         values.left = 700;
         return afterChangedSave("[Window]\nLeft=1\nTop=2\n", values);
       },
       "\"[Window]\nLeft=700\nTop=2\n\""},
      {"settings.h", R"(values == baseline -> the file as it was, or still no file)",
       [] {
         const bool kept = afterChangedSave("[Window]\nLeft=1\n", WindowSettings{}) == "\"[Window]\nLeft=1\n\"";
         return kept ? afterChangedSave(nullptr, WindowSettings{}) : "changed";
       },
       "still no file"},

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

#ifdef _WIN32
      {"utf16_line_windows.h", R"((932, u"m=電") -> "m=\x93\x64")",
       [] { return textOfUtf16LineInCodePage(932, u"m=電"); }, "m=\x93\x64"},
      {"utf16_line_windows.h", R"((1252, u"m=電") -> "m=\xE9\x9B\xBB")",
       [] { return textOfUtf16LineInCodePage(1252, u"m=電"); }, "m=\xE9\x9B\xBB"},
      {"utf16_line_windows.h", R"((1252, u"m=é") -> "m=\xE9")",
       [] { return textOfUtf16LineInCodePage(1252, u"m=é"); }, "m=\xE9"},
      {"utf16_line_windows.h", R"((1252, u"Ã©") -> "\xC3\x83\xC2\xA9")",
       [] { return textOfUtf16LineInCodePage(1252, u"Ã©"); }, "\xC3\x83\xC2\xA9"},
      {"utf16_line_windows.h", R"((932, "m=\x93\x64") -> u"m=電")",
       [] { return unitsShown(utf16OfTextLineInCodePage(932, "m=\x93\x64")); }, unitsShown(u"m=電")},
      {"utf16_line_windows.h", R"((1252, "m=\xE9\x9B\xBB") -> u"m=電")",
       [] { return unitsShown(utf16OfTextLineInCodePage(1252, "m=\xE9\x9B\xBB")); }, unitsShown(u"m=電")},
      {"utf16_line_windows.h", R"((932, "\x93") -> u"\xDC93")",
       [] { return unitsShown(utf16OfTextLineInCodePage(932, "\x93")); }, unitsShown(u"\xDC93")},
#endif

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
      {"typed_profile.h", R"(value == default, no key in the file -> nothing written)",
       [] { return optionalBooleanWritten("", false, false); }, "nothing written"},
      {"typed_profile.h", R"(value == default, "OnHist=1" in the file -> "OnHist=0")",
       [] { return optionalBooleanWritten("OnHist=1\n", false, false); }, "\"OnHist=0\""},
      {"typed_profile.h", R"(value != default -> written as writeProfileBoolean writes it)",
       [] { return optionalBooleanWritten("", true, false) + " " + integerWritten(1); },
       "\"OnHist=1\" \"1\""},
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

// The headers of the settings library on this platform: those of the other
// platform's files, whose examples cannot run here, are left out.
std::vector<std::string> settingsHeaders() {
#ifdef _WIN32
  constexpr std::string_view kOtherPlatform = "_posix.h";
#else
  constexpr std::string_view kOtherPlatform = "_windows.h";
#endif
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TALLYVON_SOURCE_DIR) + "/settings")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".h" && !name.ends_with(kOtherPlatform)) {
      names.push_back(name);
    }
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
