// The history file: what a load makes of the lines it finds, saves that
// come back as they went, and copies of the program that load, change and
// save the one file around each other, at the same moment, or killed in the
// middle of a save.

#include "settings/history_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "settings/temporary_file_name.h"
#include "tests/settings/child_process.h"
#include "tests/settings/test_files.h"

namespace tallyvon {

// Shown in failure messages.
void PrintTo(const HistoryEntry& entry, std::ostream* out) {
  *out << "{" << ::testing::PrintToString(entry.line) << ", "
       << ::testing::PrintToString(entry.result) << ", " << entry.time << "}";
}

namespace {

using testing::ScratchFolder;
using Entries = std::vector<HistoryEntry>;

const std::string kHistoryName = "tallyvon-history.jsonl";

// A line of the file as the program writes it.
std::string entryJson(const std::string& input, const std::string& result, long long time) {
  return R"({"input":")" + input + R"(","outcome":"evaluated","line":")" + input +
         R"(","result":")" + result + R"(","error":null,"time":)" + std::to_string(time) + "}";
}

struct HistoryLoadRow {
  const char* name;
  std::string bytes;
  Entries expected;
};

std::vector<HistoryLoadRow> historyLoadRows() {
  const std::string one = entryJson("1+2", "3", 10);
  const std::string two = entryJson("4*5", "20", 20);
  const HistoryEntry first{"1+2", "3", 10};
  const HistoryEntry second{"4*5", "20", 20};
  const std::string longText(kHistoryTextLimit + 1, '7');
  return {
      {"empty file", "", {}},
      {"one line without its line feed", one, {first}},
      {"two lines", one + "\n" + two + "\n", {first, second}},
      {"CRLF lines", one + "\r\n" + two + "\r\n", {first, second}},
      {"byte-order mark", "\xEF\xBB\xBF" + one + "\n" + two + "\n", {first, second}},
      {"blank and white lines", "\n" + one + "\n  \n\t\n" + two + "\n\n", {first, second}},
      {"members in any order, others ignored, line and time optional",
       R"( { "time" : 7 , "x" : {"y":[1,-2.5e+3,true,false,null,"z"]}, "result":"3", "outcome":"evaluated", "input":"1+2" } )"
       "\n"
       R"({"input":"9","outcome":"evaluated","result":"9"})"
       "\n",
       {{"9", "9", 0}, {"1+2", "3", 7}}},
      {"what tallyvon-eval --json writes for an all-digit line",
       R"({"input":"007","outcome":"shown","line":"007","result":"007","error":null})",
       {{"007", "007", 0}}},
      {"UTF-8 as it stands and escaped",
       R"({"input":"１＋２","outcome":"evaluated","result":"\u3042\ud83d\ude00\"\\\/\b\f\n\r\t\u0001","time":-3})",
       {{"１＋２", "\xE3\x81\x82\xF0\x9F\x98\x80\"\\/\b\f\n\r\t\x01", -3}}},
      {"entries in the order of their times, one time in the order of the file",
       entryJson("c", "3", 30) + "\n" + entryJson("a", "1", 10) + "\n" + entryJson("b1", "2", 20) +
           "\n" + entryJson("b2", "2", 20) + "\n",
       {{"a", "1", 10}, {"b1", "2", 20}, {"b2", "2", 20}, {"c", "3", 30}}},
      {"the longest text the file keeps",
       R"({"input":")" + longText.substr(1) + R"(","outcome":"evaluated","result":"1"})",
       {{longText.substr(1), "1", 0}}},
  };
}

// Lines that are no entry, each to be skipped between two entries.
struct HistoryForeignLine {
  const char* name;
  std::string line;
};

std::vector<HistoryForeignLine> historyForeignLines() {
  const std::string longText(kHistoryTextLimit + 1, '7');
  return {
      {"an open brace", "{"},
      {"no JSON", "not json"},
      {"an array", "[]"},
      {"a string", R"("1+2")"},
      {"an empty object", "{}"},
      {"no input", R"({"outcome":"evaluated","line":"1","result":"1","error":null,"time":1})"},
      {"no result", R"({"input":"1","outcome":"evaluated","line":"1","error":null,"time":1})"},
      {"no outcome", R"({"input":"1","line":"1","result":"1","error":null,"time":1})"},
      {"rejected",
       R"({"input":"2*-3","outcome":"rejected","line":"2*-3","result":null,"error":null})"},
      {"cleared", R"({"input":"","outcome":"cleared","line":"","result":"","error":null})"},
      {"an error",
       R"({"input":"1/0","outcome":"error","line":"1/0","result":null,"error":{"kind":"EZeroDivide","message":"x"}})"},
      {"a result that is no text", R"({"input":"1","outcome":"evaluated","result":1})"},
      {"an error that is not null",
       R"({"input":"1","outcome":"evaluated","result":"1","error":{}})"},
      {"a time in a string", R"({"input":"1","outcome":"evaluated","result":"1","time":"5"})"},
      {"a time with a fraction", R"({"input":"1","outcome":"evaluated","result":"1","time":1.5})"},
      {"a time with an exponent", R"({"input":"1","outcome":"evaluated","result":"1","time":1e3})"},
      {"a time with a leading zero",
       R"({"input":"1","outcome":"evaluated","result":"1","time":01})"},
      {"a time past 64 bits",
       R"({"input":"1","outcome":"evaluated","result":"1","time":9223372036854775808})"},
      {"text after the object", R"({"input":"1","outcome":"evaluated","result":"1"} x)"},
      {"two objects", R"({"input":"1","outcome":"evaluated","result":"1"}{})"},
      {"a member twice", R"({"input":"1","input":"2","outcome":"evaluated","result":"1"})"},
      {"a comma too many", R"({"input":"1","outcome":"evaluated","result":"1",})"},
      {"a raw tab in a string", "{\"input\":\"1\t\",\"outcome\":\"evaluated\",\"result\":\"1\"}"},
      {"an unknown escape", R"({"input":"1\x","outcome":"evaluated","result":"1"})"},
      {"a lone high surrogate", R"({"input":"\ud800","outcome":"evaluated","result":"1"})"},
      {"surrogates the wrong way round",
       R"({"input":"\udc00\ud800","outcome":"evaluated","result":"1"})"},
      {"nesting too deep in another member",
       R"({"input":"1","outcome":"evaluated","result":"1","x":)" + std::string(100, '[') +
           std::string(100, ']') + "}"},
      {"a byte that is no UTF-8",
       "{\"input\":\"1\xFF\",\"outcome\":\"evaluated\",\"result\":\"1\"}"},
      {"a character cut short",
       "{\"input\":\"\xE3\x81\",\"outcome\":\"evaluated\",\"result\":\"1\"}"},
      {"a line longer than the file keeps",
       R"({"input":")" + longText + R"(","outcome":"evaluated","result":"1"})"},
      {"a result longer than the file keeps",
       R"({"input":"1","outcome":"evaluated","result":")" + longText + R"("})"},
      {"a huge line", std::string(300000, '{')},
  };
}

TEST(HistoryFileLoad, SkipsALineThatIsNoEntryAndKeepsTheOthers) {
  const std::string one = entryJson("1+2", "3", 10);
  const std::string two = entryJson("4*5", "20", 20);
  const Entries both = {{"1+2", "3", 10}, {"4*5", "20", 20}};
  for (const HistoryForeignLine& foreign : historyForeignLines()) {
    SCOPED_TRACE(foreign.name);
    EXPECT_EQ(historyEntriesOfText(one + "\n" + foreign.line + "\n" + two + "\n"), both);
    EXPECT_EQ(historyEntriesOfText(foreign.line), Entries{});
  }
}

TEST(HistoryFileLoad, KeepsEveryEntryAndSkipsWhatIsNone) {
  for (const HistoryLoadRow& row : historyLoadRows()) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    const std::string path = folder.file(kHistoryName);
    testing::writeBytes(path, row.bytes);
    const LoadedHistory loaded = loadHistory(path);
    EXPECT_EQ(loaded.state, HistoryFileState::kRead);
    EXPECT_EQ(loaded.entries, row.expected);
    EXPECT_EQ(historyEntriesOfText(row.bytes), row.expected);
  }
}

// More entries than the history holds, out of order: the newest stay.
// A string is read several bytes at a time: each byte that ends a run of
// plain ones is seen wherever it stands in a long string.
TEST(HistoryFileLoad, SeesEveryByteWhereverItStandsInALongString) {
  struct Piece {
    std::string raw;      // as the file has it
    const char* decoded;  // the text read; nullptr: the line is no entry
  };
  const std::vector<Piece> pieces = {
      {R"(\")", "\""}, {R"(\\)", "\\"},   {R"(\u0041)", "A"},       {" ", " "},
      {"~", "~"},      {"\x7F", "\x7F"},  {"\xC3\xA9", "\xC3\xA9"}, {"\"", nullptr},
      {"\t", nullptr}, {"\x1F", nullptr}, {"\x80", nullptr},        {"\xFF", nullptr},
  };
  constexpr std::size_t kLength = 19;
  for (const Piece& piece : pieces) {
    for (std::size_t at = 0; at <= kLength; ++at) {
      const std::string before(at, '1');
      const std::string after(kLength - at, '2');
      const Entries read = historyEntriesOfText(R"({"input":")" + before + piece.raw + after +
                                                R"(","outcome":"evaluated","result":"1"})");
      SCOPED_TRACE(::testing::PrintToString(piece.raw) + " at " + std::to_string(at));
      if (piece.decoded == nullptr) {
        EXPECT_TRUE(read.empty());
      } else {
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].line, before + piece.decoded + after);
      }
    }
  }
}

TEST(HistoryFileLoad, KeepsTheNewestUpToTheLimit) {
  Entries all;
  for (std::size_t i = 0; i < kHistoryLimit + 5; ++i) {
    all.push_back({std::to_string(i), std::to_string(i), static_cast<std::int64_t>(i)});
  }
  Entries shuffled = all;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  const Entries loaded = historyEntriesOfText(historyFileText(shuffled));
  EXPECT_EQ(loaded, Entries(all.end() - kHistoryLimit, all.end()));
}

TEST(HistoryFileLoad, NoFileIsAnEmptyHistoryAndAFolderIsUnreadable) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  const LoadedHistory missing = loadHistory(path);
  EXPECT_EQ(missing.state, HistoryFileState::kMissing);
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_EQ(loadHistory(folder.file("none") + "/" + kHistoryName).state,
            HistoryFileState::kMissing);
  std::filesystem::create_directory(testing::nativePath(path));
  EXPECT_EQ(loadHistory(path).state, HistoryFileState::kUnreadable);
}

TEST(HistoryFilePath, IsBesideTheSettingsFile) {
  EXPECT_EQ(historyPathBeside("/home/ann/.config/tallyvon/tallyvon.ini"),
            "/home/ann/.config/tallyvon/tallyvon-history.jsonl");
  EXPECT_EQ(historyPathBeside("C:\\Tools\\calc.ini"), "C:\\Tools\\tallyvon-history.jsonl");
  EXPECT_EQ(historyPathBeside("tallyvon.ini"), "tallyvon-history.jsonl");
}

// The line that the file holds for an entry is the one tallyvon-eval
// --json writes for it, with its time after it.
TEST(HistoryFileSave, WritesOneObjectPerLineInTheEvaluatorsShape) {
  EXPECT_EQ(
      historyFileText({{"1+2*3", "9", 1765000000000}, {"2/3", "0.666666666666667", 1}}),
      R"({"input":"1+2*3","outcome":"evaluated","line":"1+2*3","result":"9","error":null,"time":1765000000000})"
      "\n"
      R"({"input":"2/3","outcome":"evaluated","line":"2/3","result":"0.666666666666667","error":null,"time":1})"
      "\n");
}

TEST(HistoryFileSave, WhatIsSavedLoadsAsItWas) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  const LoadedHistory start = loadHistory(path);
  const Entries entries = {
      {"1+2", "3", 1},
      {"\"quoted\" \\ back\tslash\r\n", "1E15", 2},
      {"１＋２＝", "\xF0\x9F\x98\x80", 3},
      {"\x01\x1F\x7F", "", 3},
      {std::string(kHistoryTextLimit, '9'), "9", 4},
  };
  ASSERT_EQ(saveHistory(path, entries, start), HistorySaveResult::kSaved);
  const LoadedHistory loaded = loadHistory(path);
  EXPECT_EQ(loaded.state, HistoryFileState::kRead);
  EXPECT_EQ(loaded.entries, entries);
  // Only the file is left: no temporary file.
  EXPECT_EQ(testing::folderEntries(folder.path()), testing::afterWrites({kHistoryName}));
}

// What the file cannot keep: invalid UTF-8 comes back as U+FFFD, a text
// too long for the file is left out of it.
TEST(HistoryFileSave, InvalidUtf8BecomesReplacementCharactersAndTooLongTextsStayOut) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  ASSERT_EQ(saveHistory(path,
                        {{"1\xFF", "2\xE3\x81", 1},
                         {std::string(kHistoryTextLimit + 1, '9'), "1", 2},
                         {"1", std::string(kHistoryTextLimit + 1, '9'), 3},
                         {"4", "4", 4}},
                        loadHistory(path)),
            HistorySaveResult::kSaved);
  EXPECT_EQ(loadHistory(path).entries,
            (Entries{{"1\xEF\xBF\xBD", "2\xEF\xBF\xBD", 1}, {"4", "4", 4}}));
}

// A run that adds nothing and deletes nothing writes nothing: no file where
// there was none, the file untouched where there was one.
TEST(HistoryFileSave, AnUnchangedHistoryWritesNothing) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  EXPECT_EQ(saveHistory(path, {}, loadHistory(path)), HistorySaveResult::kSaved);
  EXPECT_TRUE(testing::folderEntries(folder.path()).empty());
  const std::string before = "not an entry\n" + entryJson("1", "1", 1) + "\n";
  testing::writeBytes(path, before);
  const LoadedHistory start = loadHistory(path);
  EXPECT_EQ(saveHistory(path, start.entries, start), HistorySaveResult::kSaved);
  EXPECT_EQ(testing::readBytes(path), before);
}

// One copy's history across several closes and starts, in one process:
// adds, deletes, clears and the cap.
TEST(HistoryFileSave, DeletesAndClearsStayDoneAndTheCapDropsTheOldest) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  Entries run = {{"1", "1", 1}, {"2", "2", 2}, {"3", "3", 3}};
  ASSERT_EQ(saveHistory(path, run, loadHistory(path)), HistorySaveResult::kSaved);
  LoadedHistory start = loadHistory(path);
  ASSERT_EQ(start.entries, run);
  run.erase(run.begin() + 1);
  ASSERT_EQ(saveHistory(path, run, start), HistorySaveResult::kSaved);
  EXPECT_EQ(loadHistory(path).entries, (Entries{{"1", "1", 1}, {"3", "3", 3}}));

  start = loadHistory(path);
  ASSERT_EQ(saveHistory(path, {}, start), HistorySaveResult::kSaved);
  EXPECT_EQ(testing::readBytes(path), "");

  run.clear();
  for (std::size_t i = 0; i < kHistoryLimit; ++i) {
    run.push_back({std::to_string(i), "r", static_cast<std::int64_t>(i)});
  }
  ASSERT_EQ(saveHistory(path, run, loadHistory(path)), HistorySaveResult::kSaved);
  start = loadHistory(path);
  ASSERT_EQ(start.entries, run);
  // The run drops its oldest for the cap as it adds one more.
  run.erase(run.begin());
  run.push_back({"new", "n", static_cast<std::int64_t>(kHistoryLimit)});
  ASSERT_EQ(saveHistory(path, run, start), HistorySaveResult::kSaved);
  EXPECT_EQ(loadHistory(path).entries, run);
}

// Two copies that loaded the same file close one after the other. Each
// keeps what it added; what either deleted of the common start stays
// deleted; the file is in the order of the times.
TEST(HistoryFileSave, TwoCopiesKeepEachOthersAddsAndDeletes) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  const Entries common = {{"a", "1", 10}, {"b", "2", 20}, {"c", "3", 30}};
  ASSERT_EQ(saveHistory(path, common, loadHistory(path)), HistorySaveResult::kSaved);
  const LoadedHistory firstStart = loadHistory(path);
  const LoadedHistory secondStart = loadHistory(path);
  // The first copy deletes "a" and adds "d"; the second deletes "c" and
  // adds "e", earlier than "d", and "e" again.
  const Entries first = {{"b", "2", 20}, {"c", "3", 30}, {"d", "4", 50}};
  const Entries second = {{"a", "1", 10}, {"b", "2", 20}, {"e", "5", 40}, {"e", "5", 40}};
  ASSERT_EQ(saveHistory(path, first, firstStart), HistorySaveResult::kSaved);
  ASSERT_EQ(saveHistory(path, second, secondStart), HistorySaveResult::kSaved);
  EXPECT_EQ(loadHistory(path).entries,
            (Entries{{"b", "2", 20}, {"e", "5", 40}, {"e", "5", 40}, {"d", "4", 50}}));
}

// A copy that cleared its history while another added to it: the other's
// new entries stay, all that was there before goes.
TEST(HistoryFileSave, AClearKeepsWhatAnotherCopyAddedMeanwhile) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  ASSERT_EQ(saveHistory(path, {{"a", "1", 1}}, loadHistory(path)), HistorySaveResult::kSaved);
  const LoadedHistory clearingStart = loadHistory(path);
  const LoadedHistory addingStart = loadHistory(path);
  ASSERT_EQ(saveHistory(path, {{"a", "1", 1}, {"b", "2", 2}}, addingStart),
            HistorySaveResult::kSaved);
  ASSERT_EQ(saveHistory(path, {}, clearingStart), HistorySaveResult::kSaved);
  EXPECT_EQ(loadHistory(path).entries, (Entries{{"b", "2", 2}}));
}

// A close that did not go through (the settings file refused it, so the
// window stayed open) and a later one save from the same start: nothing is
// written twice, and what another copy saved in between stays.
TEST(HistoryFileSave, ASecondSaveFromTheSameStartAddsNothingTwice) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  ASSERT_EQ(saveHistory(path, {{"a", "1", 1}}, loadHistory(path)), HistorySaveResult::kSaved);
  const LoadedHistory start = loadHistory(path);
  Entries run = {{"a", "1", 1}, {"b", "2", 2}};
  ASSERT_EQ(saveHistory(path, run, start), HistorySaveResult::kSaved);
  const LoadedHistory otherStart = loadHistory(path);
  ASSERT_EQ(saveHistory(path, {{"a", "1", 1}, {"b", "2", 2}, {"c", "3", 3}}, otherStart),
            HistorySaveResult::kSaved);
  run.push_back({"d", "4", 4});
  ASSERT_EQ(saveHistory(path, run, start), HistorySaveResult::kSaved);
  EXPECT_EQ(loadHistory(path).entries,
            (Entries{{"a", "1", 1}, {"b", "2", 2}, {"c", "3", 3}, {"d", "4", 4}}));
}

// A file that could not be read at the start may hold a history that the
// run never saw: the save leaves it alone, whatever is there by then.
TEST(HistoryFileSave, AFileUnreadableAtTheStartIsLeftAlone) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  std::filesystem::create_directory(testing::nativePath(path));
  const LoadedHistory start = loadHistory(path);
  ASSERT_EQ(start.state, HistoryFileState::kUnreadable);
  EXPECT_EQ(saveHistory(path, {{"1", "1", 1}}, start), HistorySaveResult::kLeftAlone);
  EXPECT_TRUE(std::filesystem::is_directory(testing::nativePath(path)));
  std::filesystem::remove(testing::nativePath(path));
  testing::writeBytes(path, entryJson("mine", "1", 1) + "\n");
  EXPECT_EQ(saveHistory(path, {{"1", "1", 1}}, start), HistorySaveResult::kLeftAlone);
  EXPECT_EQ(testing::readBytes(path), entryJson("mine", "1", 1) + "\n");
}

TEST(HistoryFileSave, AFileThatCannotBeMadeIsReportedAndNothingIsLeft) {
  ScratchFolder folder;
  const std::string path = folder.file("none") + "/" + kHistoryName;
  EXPECT_EQ(saveHistory(path, {{"1", "1", 1}}, loadHistory(path)), HistorySaveResult::kUnwritable);
  EXPECT_TRUE(testing::folderEntries(folder.path()).empty());
}

// Temporary files that a save killed before its rename left: the load
// never sees them, the next save removes them.
TEST(HistoryFileSave, ATemporaryFileLeftByAKilledSaveIsIgnoredThenRemoved) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  ASSERT_EQ(saveHistory(path, {{"1", "1", 1}}, loadHistory(path)), HistorySaveResult::kSaved);
  const std::string leftover = folder.file(temporaryFileName(kHistoryName, 0x1234));
  testing::writeBytes(leftover, entryJson("half", "1", 2).substr(0, 20));
  const LoadedHistory start = loadHistory(path);
  EXPECT_EQ(start.entries, (Entries{{"1", "1", 1}}));
  ASSERT_EQ(saveHistory(path, {{"1", "1", 1}, {"2", "2", 2}}, start), HistorySaveResult::kSaved);
  EXPECT_EQ(testing::folderEntries(folder.path()), testing::afterWrites({kHistoryName}));
}

// A copy of the program (args: the history file, the copy's number): each
// time the test sends 'g', loads the file and answers 'l'; adds
// kHistoryRoundAdds entries of its own for the round (and deletes the
// oldest entry when the test sent 'x' instead); then, when the test sends
// 's', saves and answers 'd' ('e' when the save failed). Stops at any
// other byte.
constexpr int kHistoryRoundAdds = 3;

HistoryEntry roundEntry(int copy, int round, int i) {
  const std::string name =
      std::to_string(copy) + "." + std::to_string(round) + "." + std::to_string(i);
  return {name, name, 1000 * round + 10 * i + copy};
}

TALLYVON_CHILD_BODY(historySaveRounds) {
  const std::string& path = args.at(0);
  const int copy = std::stoi(args.at(1));
  for (int round = 0;; ++round) {
    const char request = parent.receive();
    if (request != 'g' && request != 'x') return;
    const LoadedHistory start = loadHistory(path);
    parent.send('l');
    Entries entries = start.entries;
    if (request == 'x' && !entries.empty()) entries.erase(entries.begin());
    for (int i = 0; i < kHistoryRoundAdds; ++i) entries.push_back(roundEntry(copy, round, i));
    if (parent.receive() != 's') return;
    parent.send(saveHistory(path, entries, start) == HistorySaveResult::kSaved ? 'd' : 'e');
  }
}

// Two copies that loaded the same file save at the same moment, round after
// round; in some rounds one of them also deletes the oldest entry, which
// both had. No copy's new entry is ever lost, and each deleted entry is
// gone, whichever copy saves last.
TEST(SharedHistoryFile, TwoCopiesClosingTogetherLoseNoEntry) {
  constexpr int kRounds = 12;
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  ASSERT_EQ(saveHistory(path, {{"old", "0", -2}, {"older", "0", -1}}, loadHistory(path)),
            HistorySaveResult::kSaved);
  testing::ChildProcess first("historySaveRounds", {path, "0"});
  testing::ChildProcess second("historySaveRounds", {path, "1"});
  Entries expected = loadHistory(path).entries;
  for (int round = 0; round < kRounds; ++round) {
    const bool deletes = round % 4 == 1;
    if (deletes) expected.erase(expected.begin());
    first.send(deletes ? 'x' : 'g');
    second.send('g');
    ASSERT_EQ(first.receive(), 'l') << "round " << round;
    ASSERT_EQ(second.receive(), 'l') << "round " << round;
    first.send('s');
    second.send('s');
    ASSERT_EQ(first.receive(), 'd') << "round " << round;
    ASSERT_EQ(second.receive(), 'd') << "round " << round;
    for (int i = 0; i < kHistoryRoundAdds; ++i) {
      for (int copy = 0; copy < 2; ++copy) expected.push_back(roundEntry(copy, round, i));
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.time < b.time; });
    ASSERT_EQ(loadHistory(path).entries, expected) << "round " << round;
  }
  first.send('q');
  second.send('q');
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(second.wait(), 0);
}

// One of the two histories that a saver below writes in turn: 200 long
// entries, every one of them different in the two, and one more in the
// second.
Entries killedSaverHistory(int which) {
  Entries entries;
  for (int i = 0; i < 200; ++i) {
    entries.push_back({std::string(100, '1'), std::to_string(i) + "ab"[which], i});
  }
  if (which == 1) entries.push_back({"last", "1", 1000});
  return entries;
}

// Says 's' and saves until it is killed (args: the history file), each
// time the history that the file does not hold.
TALLYVON_CHILD_BODY(historySaveForever) {
  const std::string& path = args.at(0);
  parent.send('s');
  for (;;) {
    const LoadedHistory start = loadHistory(path);
    saveHistory(path, killedSaverHistory(start.entries == killedSaverHistory(0) ? 1 : 0), start);
  }
}

// Copies killed at random moments of their saves (fewer than the settings
// file's test kills, which covers the same replace): the file is always
// one of the two histories whole, and at most the temporary file of the
// save that was cut short lies beside it, until the next save removes it.
TEST(SharedHistoryFile, AKillDuringASaveLeavesTheOldFileWhole) {
  ScratchFolder folder;
  const std::string path = folder.file(kHistoryName);
  ASSERT_EQ(saveHistory(path, killedSaverHistory(0), loadHistory(path)), HistorySaveResult::kSaved);
  const std::vector<std::string> settled = testing::afterWrites({kHistoryName});
  const std::string whole[] = {historyFileText(killedSaverHistory(0)),
                               historyFileText(killedSaverHistory(1))};
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  for (int kill = 0; kill < 10; ++kill) {
    testing::ChildProcess saver("historySaveForever", {path});
    ASSERT_EQ(saver.receive(), 's');
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    saver.kill();
    const std::string text = testing::readBytes(path);
    ASSERT_TRUE(text == whole[0] || text == whole[1]) << "kill " << kill << "\n" << text;
    const std::vector<std::string> entries = testing::folderEntries(folder.path());
    ASSERT_LE(entries.size(), settled.size() + 1) << "kill " << kill;
    for (const std::string& name : entries) {
      EXPECT_TRUE(std::count(settled.begin(), settled.end(), name) == 1 ||
                  isTemporaryFileOf(name, kHistoryName))
          << name;
    }
  }
  const LoadedHistory start = loadHistory(path);
  Entries changed = start.entries;
  changed.push_back({"after", "1", 2000});
  ASSERT_EQ(saveHistory(path, changed, start), HistorySaveResult::kSaved);
  EXPECT_EQ(testing::folderEntries(folder.path()), settled);
}

}  // namespace
}  // namespace tallyvon
