#pragma once
// The history of evaluated lines, kept beside the settings file as JSON
// Lines, one object per entry in the shape `tallyvon-eval --json` writes for
// a line and its result. No window system here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tallyvon {

// The most entries the history holds, in memory and in its file; the oldest
// go first.
inline constexpr std::size_t kHistoryLimit = 1000;

struct HistoryEntry {
  std::string line;       // the input line as it was typed (UTF-8)
  std::string result;     // the result text as the result field showed it
  std::int64_t time = 0;  // when it was added: milliseconds since 1970 (UTC), 0 if unknown

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// The history file's path for the settings file at `settingsPath`: the same
// folder.
std::string historyPathBeside(const std::string& settingsPath);

enum class HistoryFileState {
  kRead,        // read; lines that were not entries were skipped
  kMissing,     // no file: an empty history
  kUnreadable,  // something is there that could not be read: never overwrite it
};

struct LoadedHistory {
  std::vector<HistoryEntry> entries;  // oldest first, at most kHistoryLimit
  HistoryFileState state = HistoryFileState::kMissing;
};

LoadedHistory loadHistory(const std::string& path);

enum class HistorySaveResult {
  kSaved,
  kLeftAlone,   // the file was unreadable at the start: left as it is
  kUnwritable,  // could not be written; the file is as it was
};

// Saves `entries`, the history as this run holds it at its close (oldest
// first), over the file at `path`, which held `atStart` when this run
// loaded it; entries that other copies added since then are kept.
HistorySaveResult saveHistory(const std::string& path, const std::vector<HistoryEntry>& entries,
                              const LoadedHistory& atStart);

}  // namespace tallyvon
