// Feeds arbitrary bytes to the history reader as a file's text and checks
// what must hold for any text: the entries are in the order of their
// times, at most kHistoryLimit of them, their texts valid UTF-8 within
// kHistoryTextLimit; written again and read they come back the same; a
// broken line put between two lines changes nothing that is found; a load
// of the bytes as a file finds the same. Then a save that adds one entry
// to what was loaded keeps it, leaves no temporary file, and a second save
// of the same history changes nothing.

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "fuzz/fuzz_scratch.h"
#include "settings/history_file.h"

const char* const fuzz::kFuzzerName = "history_fuzzer";

namespace {

using fuzz::check;
using fuzz::folderEntryCount;
using fuzz::writeWholeFile;
using tallyvon::HistoryEntry;

const fuzz::ScratchFolder& scratch() {
  static const fuzz::ScratchFolder folder("tallyvon-history-fuzz", "tallyvon-history.jsonl");
  return folder;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const tallyvon::Utf8Character c = tallyvon::firstUtf8Character(text.substr(at));
    if (!c.valid) return false;
    at += c.length;
  }
  return true;
}

void checkEntries(const std::vector<HistoryEntry>& entries) {
  check(entries.size() <= tallyvon::kHistoryLimit, "more entries than the limit");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) check(entries[i - 1].time <= entries[i].time, "entries out of the order of time");
    check(isValidUtf8(entries[i].line) && isValidUtf8(entries[i].result),
          "an entry's text is not valid UTF-8");
    check(entries[i].line.size() <= tallyvon::kHistoryTextLimit &&
              entries[i].result.size() <= tallyvon::kHistoryTextLimit,
          "an entry's text is longer than the file keeps");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<HistoryEntry> entries = tallyvon::historyEntriesOfText(bytes);
  checkEntries(entries);
  const std::string written = tallyvon::historyFileText(entries);
  check(tallyvon::historyEntriesOfText(written) == entries, "written entries read back changed");

  // A broken line after the first line break, or in front of everything.
  const std::size_t lineEnd = bytes.find('\n');
  const std::string broken = "{\"input\":\"1\",\"outcome\":\"evaluated\",\"result\":\"1\"\n";
  const std::string withBroken =
      lineEnd == std::string::npos
          ? broken + bytes
          : bytes.substr(0, lineEnd + 1) + broken + bytes.substr(lineEnd + 1);
  // (A byte-order mark is taken off the first line only.)
  if (!bytes.starts_with("\xEF\xBB\xBF") || lineEnd != std::string::npos) {
    check(tallyvon::historyEntriesOfText(withBroken) == entries, "a broken line changed entries");
  }

  const std::string& path = scratch().path();
  writeWholeFile(path, bytes);
  const tallyvon::LoadedHistory loaded = tallyvon::loadHistory(path);
  check(loaded.state == tallyvon::HistoryFileState::kRead, "the file was not read");
  check(loaded.entries == entries, "the file loads otherwise than its text");

  std::vector<HistoryEntry> ours = loaded.entries;
  const HistoryEntry added{"1+2", "3", ours.empty() ? 0 : ours.back().time};
  ours.push_back(added);
  if (ours.size() > tallyvon::kHistoryLimit) ours.erase(ours.begin());
  check(tallyvon::saveHistory(path, ours, loaded) == tallyvon::HistorySaveResult::kSaved,
        "the save failed");
  check(folderEntryCount(scratch().folder()) == 1, "a temporary file stayed behind");
  const tallyvon::LoadedHistory again = tallyvon::loadHistory(path);
  checkEntries(again.entries);
  check(std::find(again.entries.begin(), again.entries.end(), added) != again.entries.end(),
        "the added entry was lost");
  const std::string savedText = tallyvon::historyFileText(again.entries);
  check(tallyvon::saveHistory(path, again.entries, again) == tallyvon::HistorySaveResult::kSaved,
        "the second save failed");
  check(tallyvon::historyFileText(tallyvon::loadHistory(path).entries) == savedText,
        "a save of what was loaded changed the file");
  return 0;
}
