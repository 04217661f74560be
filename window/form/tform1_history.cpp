// The history band on the window: the tape of evaluated lines, its list,
// its keys and the menu's copy and clear, and its file at the start and
// the close.

#include <chrono>

#include "settings/ini_file_exception.h"
#include "window/form/control_names.h"
#include "window/form/field_bytes.h"
#include "window/form/history_view.h"
#include "window/form/tform1.h"

namespace tallyvon {

namespace {

// Keeps the tape of evaluated lines and mirrors it row for row in the host's list, so a row's
// index is also its entry's index. The tape is read from its file once, when first needed, and
// until the list has been filled new entries go to the tape alone. Keys and double-clicks turn the
// selected row into an index and act on that entry; the close saves the tape with what was read at
// the start.
std::int64_t millisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void TForm1::loadHistoryFile() {
  // The flag is set before the read, so a second call cannot replace entries added since.
  if (historyLoaded_) return;
  historyLoaded_ = true;
  if (!keepHistory_) return;
  historyAtStart_ = loadHistory(historyPathBeside(settingsPath_));
  // The file's text stays for the merge at the close; the entries are ours.
  history_ = std::move(historyAtStart_.entries);
}

void TForm1::fillHistoryList() {
  loadHistoryFile();
  if (historyListFilled_) return;
  historyListFilled_ = true;
  std::vector<std::u16string> rows;
  rows.reserve(history_.size());
  for (const HistoryEntry& entry : history_) rows.push_back(historyRowText(entry));
  host_.setListRows(controls::kHistoryList, rows);
  // The newest entry is the last row: three entries select row 2, an empty tape passes -1.
  host_.selectListRow(controls::kHistoryList, static_cast<int>(history_.size()) - 1);
}

void TForm1::saveHistoryFile() {
  // A history never read is as the file has it: nothing to save.
  if (!keepHistory_ || !historyLoaded_) return;
  const std::string path = historyPathBeside(settingsPath_);
  if (saveHistory(path, history_, historyAtStart_) == HistorySaveResult::kUnwritable) {
    throw EIniFileException(path, "the history file could not be written");
  }
}

void TForm1::addToHistory(const CalculatorTexts& evaluated) {
  std::optional<HistoryEntry> entry = evaluatedEntry(evaluated, millisecondsNow());
  if (!entry) return;
  // The load replaces the whole tape, so an entry added before it would be lost.
  loadHistoryFile();
  const std::size_t dropped = addToTape(history_, std::move(*entry));
  if (!historyListFilled_) return;
  // The oldest entries are the first rows, so removing row 0 twice drops the first two.
  for (std::size_t i = 0; i < dropped; ++i) host_.removeListRow(controls::kHistoryList, 0);
  const int newest = static_cast<int>(history_.size()) - 1;
  host_.insertListRow(controls::kHistoryList, newest, historyRowText(history_.back()));
  host_.selectListRow(controls::kHistoryList, newest);
}

void TForm1::copyWholeHistory() {
  loadHistoryFile();
  host_.copyToClipboard(wholeTapeCopyText(history_, host_.clipboardLineBreak()));
}

void TForm1::clearHistory() {
  // Read first, so that the close deletes the file's entries too.
  loadHistoryFile();
  history_.clear();
  host_.setListRows(controls::kHistoryList, {});
  // An empty list already matches the empty tape, so later entries are inserted directly.
  historyListFilled_ = true;
}

// Gives -1 for no selection or a row past the tape; the methods that take an entry index do not
// check it themselves.
int TForm1::selectedEntry() const {
  const int selected = host_.listSelection(controls::kHistoryList);
  return selected >= 0 && selected < static_cast<int>(history_.size()) ? selected : -1;
}

void TForm1::recallEntryLine(int entry) {
  const std::string line = history_[static_cast<std::size_t>(entry)].line;
  onTexts([&line](CalculatorTexts& texts) {
    texts.input = line;
    texts.written |= kInputWritten;
  });
  host_.setFocus(controls::kInputLine);
  // Counted from the field, in UTF-16 units, as the entry's line is in bytes and may differ in
  // length.
  const std::size_t end = host_.fieldText(controls::kInputLine).size();
  host_.selectText(controls::kInputLine, {end, end});
  announceHistoryRecall(host_.fieldText(controls::kInputLine));
}

void TForm1::insertEntryResult(int entry) {
  // As typed at the input line's caret, which the field kept while the
  // list had the focus.
  const std::u16string result = bytesToFieldText(history_[static_cast<std::size_t>(entry)].result);
  host_.setFocus(controls::kInputLine);
  // An empty result types nothing but is still announced.
  if (!result.empty()) host_.typeText(controls::kInputLine, result);
  announceHistoryRecall(result);
}

void TForm1::removeEntry(int entry) {
  history_.erase(history_.begin() + entry);
  host_.removeListRow(controls::kHistoryList, entry);
  // The size is the one after the erase, while entry is the index the removed row had.
  host_.selectListRow(controls::kHistoryList,
                      selectionAfterRemoval(entry, static_cast<int>(history_.size())));
}

bool TForm1::historyKeyDown(int virtualKey, KeyModifiers modifiers) {
  const HistoryKey key = historyKeyOf(virtualKey, modifiers);
  if (key == HistoryKey::kNone) return false;
  const int selected = selectedEntry();
  if (key == HistoryKey::kMove) {
    const int to = movedSelection(virtualKey, selected, static_cast<int>(history_.size()));
    if (to >= 0) host_.selectListRow(controls::kHistoryList, to);
    return true;
  }
  // Moving works without a selection; the other keys need one, and without it are still taken but
  // do nothing.
  if (selected < 0) return true;
  switch (key) {
    case HistoryKey::kRecallLine: recallEntryLine(selected); break;
    case HistoryKey::kInsertResult: insertEntryResult(selected); break;
    case HistoryKey::kCopyEntry:
      host_.copyToClipboard(entryCopyText(history_[static_cast<std::size_t>(selected)]));
      break;
    case HistoryKey::kRemoveEntry: removeEntry(selected); break;
    default: break;
  }
  return true;
}

void TForm1::listDoubleClicked(std::string_view list) {
  if (list != controls::kHistoryList) return;
  const int selected = selectedEntry();
  if (selected >= 0) runAtHandlerEdge([&] { recallEntryLine(selected); });
}

}  // namespace tallyvon
