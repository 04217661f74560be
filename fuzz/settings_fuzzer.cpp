// Feeds arbitrary bytes to the settings reader as a file's text, then writes
// one key with an arbitrary value, and checks what must hold for any text:
// the value reads back exactly (up to a line feed, which a line cannot
// hold), it is written as it stands or, where that would not read back, in
// one pair of double quotes, every other key reads as before, the file
// on disk is the text with that one change, and no temporary file stays.
// A UTF-8 byte-order mark before the text changes nothing that is found
// and stays in front; a memory value comes back from the settings load
// byte for byte, also when it is Latin-1, Shift-JIS or no encoding at all.
// A file that begins with a UTF-16 byte-order mark is its units, whatever
// they are (lone surrogates, an odd last byte): the same holds for the
// text that it stands for (profile_file_encoding.h), and it stays UTF-16
// with its mark.
//
// Input layout (FuzzedDataProvider): which key to write, how to shape the
// text and the value (no mark, a UTF-8 mark, or the UTF-16 little- or
// big-endian mark before the rest; the value's bytes as they are, as
// Latin-1 letters or as Shift-JIS pairs), the value (up to 4 KiB), then
// the rest of the input as the file's bytes.

#include <dirent.h>
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_scratch.h"
#include "settings/ini_file_exception.h"
#include "settings/profile_file.h"
#include "settings/profile_file_encoding.h"
#include "settings/profile_integer.h"
#include "settings/profile_text.h"
#include "settings/profile_value_form.h"
#include "settings/settings.h"

const char* const fuzz::kFuzzerName = "settings_fuzzer";

namespace {

using fuzz::check;
using fuzz::folderEntryCount;
using fuzz::writeWholeFile;
using tallyvon::findProfileValue;
using tallyvon::withProfileValue;

struct Name {
  std::string_view section;
  std::string_view key;
};

// Distinct without regard to letter case, so each names its own entry.
constexpr std::array<Name, 10> kNames = {{{"Window", "Left"},
                                          {"Window", "Top"},
                                          {"Window", "width"},
                                          {"Window", "OnTop"},
                                          {"Window", "OnKey"},
                                          {"Window", "OnMem"},
                                          {"Memory", "memory1"},
                                          {"Memory", "memory2"},
                                          {"Memory", "memory3"},
                                          {"Other", "x"}}};

constexpr std::size_t kMaxValueLength = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

enum class FileShape { kAsItIs, kUtf8Mark, kUtf16LittleEndian, kUtf16BigEndian };

enum class ValueShape { kAsItIs, kLatin1, kShiftJis };

const fuzz::ScratchFolder& scratchFile() {
  static const fuzz::ScratchFolder file("tallyvon-fuzz", "tallyvon.ini");
  return file;
}

// Bytes of 8-bit encodings that are not UTF-8: Latin-1 letters (0xC0 to
// 0xFF) in place of each byte, or Shift-JIS pairs (a lead byte 0x81 to
// 0x9F, a trail byte 0x40 to 0xFC, which takes in "\\", "[" and "]").
std::string shaped(const std::string& value, ValueShape shape) {
  if (shape == ValueShape::kAsItIs) return value;
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (shape == ValueShape::kLatin1) {
      out.push_back(static_cast<char>(0xC0 | (byte & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0x81 + byte % 0x1F));
      out.push_back(static_cast<char>(0x40 + byte % 0xBD));
    }
  }
  return out;
}

// The text with a byte-order mark in front reads and changes as the text.
void checkByteOrderMark(const std::string& text, const Name& target, const std::string& value) {
  if (text.starts_with(kByteOrderMark)) return;  // a second mark is no mark
  const std::string marked = std::string(kByteOrderMark) + text;
  for (const Name& name : kNames) {
    check(findProfileValue(marked, name.section, name.key) ==
              findProfileValue(text, name.section, name.key),
          "a byte-order mark changed what is found");
  }
  check(withProfileValue(marked, target.section, target.key, value) ==
            std::string(kByteOrderMark) + withProfileValue(text, target.section, target.key, value),
        "a byte-order mark changed the write or was lost");
}

std::string readWholeFile(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  check(fd >= 0, "cannot read the scratch file");
  char buffer[8192];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// The text layer alone: returns the updated text.
std::string checkTextUpdate(const std::string& text, const Name& target, const std::string& value) {
  std::array<std::optional<std::string>, kNames.size()> before;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    before[i] = findProfileValue(text, kNames[i].section, kNames[i].key);
    if (before[i]) (void)tallyvon::parseProfileInteger(*before[i]);
  }
  const std::string updated = withProfileValue(text, target.section, target.key, value);
  const std::string kept(tallyvon::profileValueKept(value));
  const std::string written = tallyvon::encodeProfileValue(value);
  check(written == kept || written == '"' + kept + '"', "a value was written changed");
  check(written == kept || tallyvon::decodeProfileValue(kept) != kept || kept.ends_with('\r'),
        "a value that reads back as it stands was put in quotes");
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::optional<std::string> after =
        findProfileValue(updated, kNames[i].section, kNames[i].key);
    if (kNames[i].section == target.section && kNames[i].key == target.key) {
      check(after == kept, "the written value does not read back");
    } else {
      check(after == before[i], "a write changed another key");
    }
  }
  // At most a completed last line, a section header and the entry itself
  // are new lines; an entry changed in place adds none. So a value never
  // adds a line of its own.
  const auto lineFeeds = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  const auto added = lineFeeds(updated) - lineFeeds(text);
  const bool existed = findProfileValue(text, target.section, target.key).has_value();
  check(existed ? added == 0 : (added >= 1 && added <= 3), "unexpected new lines");
  return updated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t targetIndex = input.ConsumeIntegralInRange<std::size_t>(0, kNames.size() - 1);
  const Name& target = kNames[targetIndex];
  const auto fileShape = static_cast<FileShape>(input.ConsumeIntegralInRange<int>(0, 3));
  const auto shape = static_cast<ValueShape>(input.ConsumeIntegralInRange<int>(0, 2));
  const std::string value = shaped(input.ConsumeRandomLengthString(kMaxValueLength), shape);
  std::string fileBytes = input.ConsumeRemainingBytesAsString();

  if (fileShape == FileShape::kUtf8Mark) fileBytes.insert(0, kByteOrderMark);
  if (fileShape == FileShape::kUtf16LittleEndian) fileBytes.insert(0, kUtf16LittleEndianMark);
  if (fileShape == FileShape::kUtf16BigEndian) fileBytes.insert(0, kUtf16BigEndianMark);
  const tallyvon::ProfileFileEncoding encoding = tallyvon::profileFileEncodingOf(fileBytes);
  const bool eightBit = encoding == tallyvon::ProfileFileEncoding::kEightBit;
  // The text that the file stands for: its bytes, unless it is UTF-16.
  const std::string text = tallyvon::profileTextOfFile(fileBytes);
  if (eightBit) check(text == fileBytes, "an 8-bit file's text is not its bytes");
  checkByteOrderMark(text, target, value);
  const std::string expected = checkTextUpdate(text, target, value);

  // The same through the file service and the settings load.
  const std::string& path = scratchFile().path();
  writeWholeFile(path, fileBytes);
  (void)tallyvon::loadSettings(path, tallyvon::WindowSettings{});
  try {
    tallyvon::writeProfileValue(path, target.section, target.key, value);
  } catch (const tallyvon::EIniFileException& error) {
    check(false, error.what());
  }
  const std::string kept(tallyvon::profileValueKept(value));
  check(tallyvon::readProfileValue(path, target.section, target.key) == kept,
        "the written value does not read back from the file");
  const std::string written = readWholeFile(path);
  check(tallyvon::profileTextOfFile(written) == expected,
        "the file is not the text with the one change");
  check(tallyvon::profileFileEncodingOf(written) == encoding, "the file changed its encoding");
  if (eightBit) check(written == expected, "an 8-bit file is not its text");
  check(folderEntryCount(scratchFile().folder()) == 1, "a temporary file stayed behind");
  constexpr std::size_t kFirstMemoryName = 6;
  if (targetIndex >= kFirstMemoryName && targetIndex < kFirstMemoryName + 3) {
    const tallyvon::WindowSettings loaded = tallyvon::loadSettings(path, {});
    check(loaded.memory[targetIndex - kFirstMemoryName] == kept,
          "a memory text did not come back byte for byte");
  }
  return 0;
}
