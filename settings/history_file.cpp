/*
 * Turns history entries into JSON Lines text and back, and merges a run's history into a file that
 * other copies of the program may have changed meanwhile. Loading splits the bytes into lines,
 * runs one EntryReader over each, sorts what parsed by time and cuts it to the cap. Saving parses
 * the bytes from the load again as the common base, takes the file's lock, and merges base, own
 * entries and current contents before writing. Entries are compared in their file form, the text
 * that entryLine() gives. The merge must happen while the lock is held, or another copy's save
 * could slip in between reading and writing.
 */
#include "settings/history_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "common/json_string.h"
#include "common/utf8.h"
#include "settings/file_system.h"

namespace tallyvon {

namespace {

constexpr std::string_view kFileName = "tallyvon-history.jsonl";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD
// Arrays and objects in members that the reader skips nest no deeper.
constexpr int kMaxNesting = 64;

// `text` with every invalid UTF-8 sequence replaced by U+FFFD, as
// appendJsonString writes it.
std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character c = firstUtf8Character(text.substr(at));
    out.append(c.valid ? text.substr(at, c.length) : kReplacementCharacter);
    // An invalid sequence also advances by its reported length, so one replacement character
    // stands for that whole sequence.
    at += c.length;
  }
  return out;
}

// The entry as the file keeps it, or nothing when the file cannot keep it.
std::optional<HistoryEntry> fileForm(const HistoryEntry& entry) {
  HistoryEntry kept{validUtf8(entry.line), validUtf8(entry.result), entry.time};
  // The limit is checked after the replacement because U+FFFD takes three bytes, so a text with
  // invalid bytes can grow past 32768 here although it came in shorter.
  if (kept.line.size() > kHistoryTextLimit || kept.result.size() > kHistoryTextLimit) {
    return std::nullopt;
  }
  return kept;
}

std::vector<HistoryEntry> fileForms(const std::vector<HistoryEntry>& entries) {
  std::vector<HistoryEntry> kept;
  kept.reserve(entries.size());
  for (const HistoryEntry& entry : entries) {
    if (std::optional<HistoryEntry> form = fileForm(entry)) kept.push_back(std::move(*form));
  }
  return kept;
}

// The file's line of an entry in its file form, without the line feed.
std::string entryLine(const HistoryEntry& entry) {
  // merged() uses this text as the key of an entry, so line, result and time must all stay in it;
  // two entries differing only in something left out would be counted as one.
  std::string out;
  // The 96 covers 71 bytes of fixed text, six quotes and a 13-digit time. Escapes can need more,
  // and then the string just grows.
  out.reserve(entry.line.size() * 2 + entry.result.size() + 96);
  out.append(R"({"input":)");
  appendJsonString(out, entry.line);
  out.append(R"(,"outcome":"evaluated","line":)");
  appendJsonString(out, entry.line);
  out.append(R"(,"result":)");
  appendJsonString(out, entry.result);
  out.append(R"(,"error":null,"time":)");
  out.append(std::to_string(entry.time));
  out.push_back('}');
  return out;
}

// One line of the file read as JSON, keeping what an entry needs. Any
// departure from JSON, or from the shape of an entry, makes it no entry.
class EntryReader {
 public:
  explicit EntryReader(std::string_view text) : text_(text) {}

  std::optional<HistoryEntry> read() {
    if (!readObject()) return std::nullopt;
    skipBlanks();
    // Anything but blanks after the closing brace, such as a second object on the same line, makes
    // it no entry.
    if (at_ != text_.size()) return std::nullopt;
    if (!input_ || !result_ || !outcome_) return std::nullopt;
    if (*outcome_ != "evaluated" && *outcome_ != "shown") return std::nullopt;
    if (error_ && !*error_) return std::nullopt;  // an "error" that is not null
    // The texts are moved out, so a reader serves for one read() only.
    return HistoryEntry{std::move(*input_), std::move(*result_), time_.value_or(0)};
  }

 private:
  // The members an entry is made of; the first of each name counts, a
  // second one makes the line no entry.
  bool readObject() {
    skipBlanks();
    if (!take('{')) return false;
    skipBlanks();
    if (take('}')) return true;
    // A comma must be followed by another name, so a trailing comma as in {"a":1,} fails at
    // readString(). An empty object passes here and is turned down by read() for its lacking
    // members.
    for (;;) {
      skipBlanks();
      // readString() appends, so the previous member's name has to go first.
      name_.clear();
      if (!readString(&name_, std::string_view::npos)) return false;
      skipBlanks();
      if (!take(':')) return false;
      skipBlanks();
      if (!readMember(name_)) return false;
      skipBlanks();
      if (take('}')) return true;
      if (!take(',')) return false;
    }
  }

  bool readMember(const std::string& name) {
    if (name == "input") return readKeptString(input_, kHistoryTextLimit);
    if (name == "result") return readKeptString(result_, kHistoryTextLimit);
    // Sixteen bytes hold both accepted outcomes; a longer text could match neither, so reading
    // stops early.
    if (name == "outcome") return readKeptString(outcome_, 16);
    if (name == "error") {
      if (error_) return false;
      // This only looks ahead; skipValue() then checks and passes the value. With "nullx" it stops
      // before the x, and readObject() fails there because neither a comma nor a brace follows.
      error_ = text_.substr(at_).starts_with("null");
      return skipValue(0);
    }
    if (name == "time") {
      if (time_) return false;
      return readTime();
    }
    return skipValue(0);
  }

  bool readKeptString(std::optional<std::string>& member, std::size_t limit) {
    if (member) return false;
    // Set before reading, so that even an empty string counts as present and a second member of
    // this name is refused.
    member.emplace();
    return readString(&*member, limit);
  }

  // A number's whole part, -?(0|[1-9][0-9]*).
  bool skipWholePart() {
    if (peek() == '-') ++at_;
    if (!isDigit(peek())) return false;
    // A leading zero ends the number. For 012 only the 0 is taken, and the caller then fails on
    // the 1 where it expects a comma or a closing bracket.
    if (peek() == '0') {
      ++at_;
    } else {
      while (isDigit(peek())) ++at_;
    }
    return true;
  }

  // A whole number, -?(0|[1-9][0-9]*), within 64 bits.
  bool readTime() {
    const std::size_t start = at_;
    if (!skipWholePart()) return false;
    if (peek() == '.' || peek() == 'e' || peek() == 'E') return false;
    std::int64_t value = 0;
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars reports a value outside 64 bits as an error: 9223372036854775807 is kept,
    // 9223372036854775808 makes the line no entry.
    if (error != std::errc() || end != last) return false;
    time_ = value;
    return true;
  }

  bool skipValue(int depth) {
    // A member's own value has depth 0 and each container adds one. The bound keeps a line of many
    // opening brackets from using up the stack, since skipValue() and skipContainer() call each
    // other.
    if (depth > kMaxNesting) return false;
    switch (peek()) {
      case '"': return readString(nullptr, std::string_view::npos);
      case '{': return skipContainer('}', depth, true);
      case '[': return skipContainer(']', depth, false);
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      // The end of the text lands here too: peek() gives '\0', which skipNumber() refuses as no
      // digit.
      default: return skipNumber();
    }
  }

  bool skipContainer(char close, int depth, bool members) {
    // skipValue() has already seen the opening bracket, so it is passed without a check.
    ++at_;
    skipBlanks();
    if (take(close)) return true;
    for (;;) {
      skipBlanks();
      if (members) {
        if (!readString(nullptr, std::string_view::npos)) return false;
        skipBlanks();
        if (!take(':')) return false;
        skipBlanks();
      }
      if (!skipValue(depth + 1)) return false;
      skipBlanks();
      if (take(close)) return true;
      if (!take(',')) return false;
    }
  }

  bool skipNumber() {
    if (!skipWholePart()) return false;
    if (peek() == '.') {
      ++at_;
      if (!isDigit(peek())) return false;
      while (isDigit(peek())) ++at_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!isDigit(peek())) return false;
      while (isDigit(peek())) ++at_;
    }
    return true;
  }

  bool word(std::string_view w) {
    if (!text_.substr(at_).starts_with(w)) return false;
    at_ += w.size();
    return true;
  }

  // A string, its text appended to `out` unless that is null; false for
  // anything but a JSON string of valid UTF-8, or one whose text is longer
  // than `limit` bytes.
  bool readString(std::string* out, std::size_t limit) {
    if (!take('"')) return false;
    std::size_t length = 0;
    const auto append = [&](std::string_view piece) {
      length += piece.size();
      if (out != nullptr) out->append(piece);
      return length <= limit;
    };
    for (;;) {
      if (at_ == text_.size()) return false;
      const auto b = static_cast<unsigned char>(text_[at_]);
      if (b == '"') {
        ++at_;
        return true;
      }
      // JSON allows control characters in a string only as escapes, so a raw tab makes the line no
      // entry.
      if (b < 0x20) return false;
      if (b == '\\') {
        std::string decoded;
        if (!readEscape(decoded) || !append(decoded)) return false;
        continue;
      }
      if (b < 0x80) {
        // A run of plain ASCII at once.
        const std::size_t end = endOfPlainJsonRun(text_, at_ + 1);
        if (!append(text_.substr(at_, end - at_))) return false;
        at_ = end;
        continue;
      }
      const Utf8Character c = firstUtf8Character(text_.substr(at_));
      if (!c.valid || !append(text_.substr(at_, c.length))) return false;
      at_ += c.length;
    }
  }

  // After the backslash: one escape, a pair for a character beyond U+FFFF.
  bool readEscape(std::string& decoded) {
    ++at_;
    const char e = peek();
    // If the backslash was the last byte, this moves at_ beyond the end. Nothing reads there,
    // because '\0' goes to the default case and a false return ends the whole line.
    ++at_;
    switch (e) {
      case '"': decoded = "\""; return true;
      case '\\': decoded = "\\"; return true;
      case '/': decoded = "/"; return true;
      case 'b': decoded = "\b"; return true;
      case 'f': decoded = "\f"; return true;
      case 'n': decoded = "\n"; return true;
      case 'r': decoded = "\r"; return true;
      case 't': decoded = "\t"; return true;
      case 'u': break;
      default: return false;
    }
    std::optional<char32_t> unit = readHexUnit();
    // A low surrogate may not come first; it has a meaning only after a high one.
    if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return false;
    char32_t codePoint = *unit;
    if (*unit >= 0xD800 && *unit <= 0xDBFF) {
      if (!word("\\u")) return false;
      const std::optional<char32_t> low = readHexUnit();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      codePoint = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
    }
    appendUtf8(decoded, codePoint);
    return true;
  }

  std::optional<char32_t> readHexUnit() {
    // at_ is at most text_.size() here, as both callers have just passed a 'u' inside the text, so
    // the subtraction cannot wrap.
    if (text_.size() - at_ < 4) return std::nullopt;
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return std::nullopt;
      unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  // Gives '\0' at the end, which lets the callers test the next character without a bounds check
  // of their own.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c || at_ == text_.size()) return false;
    ++at_;
    return true;
  }
  void skipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
      ++at_;
    }
  }

  // A view into the caller's bytes, which must outlive the reader; the entry returned has its own
  // strings.
  std::string_view text_;
  std::size_t at_ = 0;
  std::string name_;  // the member's name being read
  std::optional<std::string> input_;
  std::optional<std::string> result_;
  std::optional<std::string> outcome_;
  std::optional<bool> error_;  // whether the "error" member is null
  std::optional<std::int64_t> time_;
};

// Every entry of a file's bytes, in the order of the file.
std::vector<HistoryEntry> entriesInFileOrder(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::vector<HistoryEntry> entries;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without a line feed takes all that remains; npos + 1 would wrap to 0 and the
    // loop would never end.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (std::optional<HistoryEntry> entry = EntryReader(line).read()) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

void orderByTime(std::vector<HistoryEntry>& entries) {
  const auto earlier = [](const HistoryEntry& a, const HistoryEntry& b) { return a.time < b.time; };
  // A file this program wrote is in order already.
  if (std::is_sorted(entries.begin(), entries.end(), earlier)) return;
  // The sort must be stable: entries of one time keep the order they came in, which merged()
  // relies on to put this run's before the file's.
  std::stable_sort(entries.begin(), entries.end(), earlier);
}

void keepNewest(std::vector<HistoryEntry>& entries) {
  if (entries.size() > kHistoryLimit) {
    // Cuts from the front, so the entries must be in time order already.
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kHistoryLimit));
  }
}

// The three-way merge described in the header, on entries in their file
// form.
std::vector<HistoryEntry> merged(const std::vector<HistoryEntry>& atStart,
                                 const std::vector<HistoryEntry>& ours,
                                 const std::vector<HistoryEntry>& now) {
  struct Counts {
    std::size_t atStart = 0;
    std::size_t ours = 0;
    std::size_t now = 0;
    std::size_t left = 0;  // how many more to keep
  };
  std::unordered_map<std::string, Counts> counts;
  for (const HistoryEntry& entry : ours) ++counts[entryLine(entry)].ours;
  for (const HistoryEntry& entry : now) ++counts[entryLine(entry)].now;
  // An entry that neither side holds any more needs no count, as it cannot be kept.
  for (const HistoryEntry& entry : atStart) {
    if (const auto found = counts.find(entryLine(entry)); found != counts.end()) {
      ++found->second.atStart;
    }
  }
  for (auto& [line, count] : counts) {
    // With 2 at the start, 1 in ours and 2 now, one was deleted and min keeps 1. With 0 at the
    // start and 1 on both sides, max keeps 1, so an earlier save of the same entry is not doubled.
    const bool deleted = count.ours < count.atStart || count.now < count.atStart;
    count.left = deleted ? std::min(count.ours, count.now) : std::max(count.ours, count.now);
  }
  std::vector<HistoryEntry> result;
  result.reserve(ours.size() + now.size());
  // Both lists draw on the same `left`, and ours goes first, so the file adds only the copies that
  // ours did not supply.
  for (const std::vector<HistoryEntry>* list : {&ours, &now}) {
    for (const HistoryEntry& entry : *list) {
      std::size_t& left = counts[entryLine(entry)].left;
      if (left > 0) {
        --left;
        result.push_back(entry);
      }
    }
  }
  orderByTime(result);
  keepNewest(result);
  return result;
}

// The whole text as the held file's new contents, the way the file takes
// it (as the settings file's writes do).
void writeWhole(LockedFile& file, std::string_view text) {
  // Renaming a new file over one name would leave the other names on the old contents.
  if (file.hasSeveralNames()) {
    file.rewriteInPlace(text);
    return;
  }
  // Only the lack of room for a temporary file leads to the rewrite in place; other errors go on
  // to saveHistory().
  try {
    file.replace(text);
  } catch (const NoFileBesideError&) {
    file.rewriteInPlace(text);
  }
}

}  // namespace

std::string historyPathBeside(const std::string& settingsPath) {
  const auto slash = settingsPath.find_last_of("/\\");
  // The separator stays with the folder: "/etc/a.conf" gives "/etc/", and a bare name gives an
  // empty folder, so the result is a bare name too.
  const std::string folder =
      slash == std::string::npos ? std::string() : settingsPath.substr(0, slash + 1);
  return folder + std::string(kFileName);
}

std::string historyFileText(const std::vector<HistoryEntry>& entries) {
  std::string text;
  for (const HistoryEntry& entry : entries) {
    // Entries from merged() are in file form already and pass through unchanged; the conversion
    // matters for callers that bring raw entries.
    if (const std::optional<HistoryEntry> form = fileForm(entry)) {
      text.append(entryLine(*form));
      text.push_back('\n');
    }
  }
  return text;
}

std::vector<HistoryEntry> historyEntriesOfText(std::string_view bytes) {
  std::vector<HistoryEntry> entries = entriesInFileOrder(bytes);
  orderByTime(entries);
  keepNewest(entries);
  return entries;
}

LoadedHistory loadHistory(const std::string& path) {
  FileRead file = readFileShared(path, kFileLockWait);
  switch (file.outcome) {
    case FileReadOutcome::kRead: {
      // Parsed before the bytes are moved into the result.
      std::vector<HistoryEntry> entries = historyEntriesOfText(file.bytes);
      return {std::move(entries), HistoryFileState::kRead, std::move(file.bytes)};
    }
    case FileReadOutcome::kMissing: return {{}, HistoryFileState::kMissing, {}};
    case FileReadOutcome::kUnreadable: break;
  }
  return {{}, HistoryFileState::kUnreadable, {}};
}

HistorySaveResult saveHistory(const std::string& path, const std::vector<HistoryEntry>& entries,
                              const LoadedHistory& atStart) {
  if (atStart.state == HistoryFileState::kUnreadable) return HistorySaveResult::kLeftAlone;
  // Both sides are compared in file form, so an entry too long for the file does not count as a
  // change.
  const std::vector<HistoryEntry> ours = fileForms(entries);
  const std::vector<HistoryEntry> before = fileForms(historyEntriesOfText(atStart.text));
  // Nothing of this run to add or take away; what other copies saved
  // stays as they left it.
  if (ours == before) return HistorySaveResult::kSaved;
  try {
    LockedFile file(fileToWrite(path), kFileLockWait);
    try {
      // The current contents go in without the cap or the sort; merged() applies both once, to the
      // combined list.
      const std::string text =
          historyFileText(merged(before, ours, entriesInFileOrder(file.contents())));
      if (text == file.contents()) {
        file.removeCreatedFile();  // an empty history makes no file
        return HistorySaveResult::kSaved;
      }
      writeWhole(file, text);
    } catch (const std::system_error&) {
      // Done in the inner handler because `file` is gone by the time the outer one runs; the
      // rethrow then leads to kUnwritable.
      file.removeCreatedFile();
      throw;
    }
  } catch (const std::system_error&) {
    return HistorySaveResult::kUnwritable;
  }
  return HistorySaveResult::kSaved;
}

}  // namespace tallyvon
