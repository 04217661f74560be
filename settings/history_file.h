#pragma once
// The history of evaluated lines, kept beside the settings file as JSON
// Lines, one object per entry in the shape `tallyvon-eval --json` writes for
// a line and its result. No window system here.
//
// The file, "tallyvon-history.jsonl" in the settings file's folder, is
// UTF-8 text, one line per entry, oldest first, each ending in a line feed:
//   {"input":"1+2*3","outcome":"evaluated","line":"1+2*3","result":"9","error":null,"time":1765000000000}
// "input" and "line" are both the line as it was typed, "time" is when the
// entry was added (milliseconds since 1970, UTC). So `jq -r .input` gives
// the lines back for tallyvon-eval, and `jq -r '.line + " = " + .result'`
// the tape.
//
// Reading is tolerant: a line of the file that is no entry (not JSON, not
// one object, outcome other than "evaluated" or "shown", no "input" or
// "result" string, an "error" other than null, a "time" that is no whole
// number, invalid UTF-8, longer than any entry could be) is skipped, and
// the others are kept. Members are found by name in any order; others are
// ignored; "line" is not needed; a missing "time" is 0. A UTF-8 byte-order
// mark before the first line and a carriage return before a line feed are
// taken off. The entries are then put in the order of their times (entries
// of one time in the order of the file), and the newest kHistoryLimit kept.
//
// Saving. Each save takes the history file's own lock (the LockedFile of
// file_system.h on this file: on Windows a lock file of its own beside it),
// waits for it at most kFileLockWait, reads the file as it is now and
// replaces it whole (a temporary file renamed over it; a file with several
// names, or in a folder that takes no new file, rewritten in place, as the
// settings file is). A new file gets the mode the settings file gets. The
// text written is a merge of three lists of entries: the file as this run
// loaded it (`atStart`), the history as this run holds it, and the file as
// it is now. An entry (the same line, result and time) is kept when this
// run and the file now both hold it, or when it was not there at the start
// and either of them holds it:
//   - entries that another copy added since this run loaded the file stay;
//   - entries that this run added are added;
//   - an entry that was there at the start and that either side deleted
//     (one by one, by clearing, or by dropping it for the cap) stays
//     deleted; so does the whole history of a file that was removed while
//     the program ran, except what this run added.
// (An entry held several times is kept as often as the side that holds it
// most often holds it, or, where a side holds it fewer times than at the
// start, as the side that holds it least often.) So a second save from the
// same start, after a close that did not go through, adds nothing twice.
// The result is put in the order of the times, entries of one time in this
// run's order and then the file's, and the newest kHistoryLimit are
// written. So two copies that close together both keep their new entries,
// whichever closes last. A run whose history is still what it loaded
// writes nothing. Lines of the file that were no entries are not written
// again. An entry whose line or result is longer than kHistoryTextLimit
// bytes stays in the run's history but is not written to the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallyvon {

// The most entries the history holds, in memory and in its file; the oldest
// go first.
inline constexpr std::size_t kHistoryLimit = 1000;

// The longest line or result, in bytes of UTF-8, that the history file
// keeps.
inline constexpr std::size_t kHistoryTextLimit = 32 * 1024;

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
  // The file's bytes as they were read. The save's merge takes the entries
  // the file held at the start from them, so a run may move `entries` into
  // its own history instead of holding a second copy of them.
  std::string text;
};

// Reads the file at `path` under its shared lock (file_system.h: waits at
// most kFileLockWait for a save in progress, then reads the file as it
// stands). Creates nothing and throws nothing. A file that another program
// keeps open without sharing past the wait (Windows), that the user may
// not read, or a folder in its place is kUnreadable.
LoadedHistory loadHistory(const std::string& path);

enum class HistorySaveResult {
  kSaved,
  kLeftAlone,   // the file was unreadable at the start: left as it is
  kUnwritable,  // could not be written; the file is as it was
};

// Saves `entries`, the history as this run holds it at its close (oldest
// first), over the file at `path`, which held `atStart.text` when this run
// loaded it; entries that other copies added since then are kept.
HistorySaveResult saveHistory(const std::string& path, const std::vector<HistoryEntry>& entries,
                              const LoadedHistory& atStart);

// The file's text for `entries` as they are (no merge, no cap): one line
// each, as above. Invalid UTF-8 in a text is written as U+FFFD; entries
// with a text longer than kHistoryTextLimit are left out.
std::string historyFileText(const std::vector<HistoryEntry>& entries);

// The entries in a file's bytes, as loadHistory reads them: ordered by
// time, the newest kHistoryLimit.
std::vector<HistoryEntry> historyEntriesOfText(std::string_view bytes);

}  // namespace tallyvon
