/*
 * Turns evaluations into history rows and keys into actions on those rows. New entries go to the
 * tape's end, so index 0 is the oldest row, and the selection functions count rows the same way.
 * No state is kept here: the caller owns the tape and the selected index and passes them in, with
 * -1 for no selection.
 */
#include "window/form/history_view.h"

#include <algorithm>

#include "window/form/field_bytes.h"
#include "window/form/view_modes.h"

namespace tallyvon {

std::optional<HistoryEntry> evaluatedEntry(const CalculatorTexts& after, std::int64_t time) {
  if (!after.wrote(kResultWritten) || after.result.empty()) return std::nullopt;
  return HistoryEntry{after.input, after.result, time};
}

std::size_t addToTape(std::vector<HistoryEntry>& tape, HistoryEntry entry) {
  tape.push_back(std::move(entry));
  // Returning here keeps the unsigned subtraction below from wrapping on a shorter tape.
  if (tape.size() <= kHistoryLimit) return 0;
  const std::size_t dropped = tape.size() - kHistoryLimit;
  // Each remaining entry's index falls by `dropped`, so an index held from before the call must
  // fall with it.
  tape.erase(tape.begin(), tape.begin() + static_cast<std::ptrdiff_t>(dropped));
  return dropped;
}

std::u16string historyRowText(const HistoryEntry& entry) {
  constexpr std::u16string_view kBetween = u" = ";
  std::u16string row;
  row.reserve(entry.line.size() + kBetween.size() + entry.result.size());
  appendFieldText(row, entry.line);
  row += kBetween;
  appendFieldText(row, entry.result);
  return row;
}

std::u16string entryCopyText(const HistoryEntry& entry) { return historyRowText(entry); }

std::u16string wholeTapeCopyText(const std::vector<HistoryEntry>& tape,
                                 std::u16string_view lineBreak) {
  std::u16string text;
  for (const HistoryEntry& entry : tape) {
    appendFieldText(text, entry.line);
    text += u'\t';
    appendFieldText(text, entry.result);
    text += lineBreak;
  }
  return text;
}

HistoryKey historyKeyOf(int virtualKey, KeyModifiers modifiers) {
  if (modifiers.alt) return HistoryKey::kNone;
  if (modifiers.ctrl) {
    // Ctrl+Shift+C is no copy here and goes on.
    const bool copy = !modifiers.shift && (virtualKey == 'C' || virtualKey == vk::kInsert);
    return copy ? HistoryKey::kCopyEntry : HistoryKey::kNone;
  }
  switch (virtualKey) {
    case vk::kReturn: return modifiers.shift ? HistoryKey::kInsertResult : HistoryKey::kRecallLine;
    case vk::kDelete: return modifiers.shift ? HistoryKey::kNone : HistoryKey::kRemoveEntry;
    case vk::kUp:
    case vk::kDown:
    case vk::kHome:
    case vk::kEnd:
    case vk::kPrior:
    case vk::kNext: return HistoryKey::kMove;
    default: return HistoryKey::kNone;
  }
}

int movedSelection(int virtualKey, int selected, int count) {
  if (count <= 0) return -1;
  const int last = count - 1;
  if (virtualKey == vk::kHome) return 0;
  // Home is answered above, so it reaches row 0 even with none selected. An index past the end
  // counts as none.
  if (selected < 0 || selected > last || virtualKey == vk::kEnd) return last;
  int to = selected;
  switch (virtualKey) {
    case vk::kUp: to = selected - 1; break;
    case vk::kDown: to = selected + 1; break;
    case vk::kPrior: to = selected - kHistoryPageRows; break;
    case vk::kNext: to = selected + kHistoryPageRows; break;
    default: break;
  }
  return std::clamp(to, 0, last);
}

int selectionAfterRemoval(int removed, int count) {
  if (count <= 0) return -1;
  // With 2 rows left, removed row 2 gives min(2, 1) = 1, the new last row; removed row 0 stays 0.
  return std::min(removed, count - 1);
}

}  // namespace tallyvon
