// Feeds arbitrary bytes to the settings reader as a file's text, then writes
// one key with an arbitrary value, and checks what must hold for any text:
// the value reads back exactly, every other key reads as before, and the
// file on disk is the text with that one change.
//
// Input layout (FuzzedDataProvider): which key to write, the value (up to
// 4 KiB, any bytes), then the rest of the input as the file's text.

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

#include "settings/ini_file_exception.h"
#include "settings/profile_file.h"
#include "settings/profile_integer.h"
#include "settings/profile_text.h"
#include "settings/settings.h"

namespace {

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

void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "settings_fuzzer: %s\n", what);
    std::abort();
  }
}

// A scratch file of this process, in $TMPDIR (or /tmp); its folder goes
// when the process exits.
class ScratchFile {
 public:
  ScratchFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tallyvon-fuzz-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr, "cannot create a scratch folder");
    folder_ = pattern;
    path_ = folder_ + "/tallyvon.ini";
  }
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

const std::string& scratchFile() {
  static const ScratchFile file;
  return file.path();
}

void writeWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  check(fd >= 0, "cannot write the scratch file");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    check(n > 0, "cannot write the scratch file");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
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
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::optional<std::string> after =
        findProfileValue(updated, kNames[i].section, kNames[i].key);
    if (kNames[i].section == target.section && kNames[i].key == target.key) {
      check(after == value, "the written value does not read back");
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
  const Name& target = kNames[input.ConsumeIntegralInRange<std::size_t>(0, kNames.size() - 1)];
  const std::string value = input.ConsumeRandomLengthString(kMaxValueLength);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::string expected = checkTextUpdate(text, target, value);

  // The same through the file service and the settings load.
  const std::string& path = scratchFile();
  writeWholeFile(path, text);
  (void)tallyvon::loadSettings(path, tallyvon::WindowSettings{});
  try {
    tallyvon::writeProfileValue(path, target.section, target.key, value);
  } catch (const tallyvon::EIniFileException& error) {
    check(false, error.what());
  }
  check(tallyvon::readProfileValue(path, target.section, target.key) == value,
        "the written value does not read back from the file");
  check(readWholeFile(path) == expected, "the file is not the text with the one change");
  return 0;
}
