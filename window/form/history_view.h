#pragma once
// The history band's rules, with no window: what an evaluation adds to the
// tape, what a row shows (and a screen reader says), where the keys move
// the selection, and what the copies put on the clipboard.

#include <optional>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "settings/history_file.h"
#include "window/form/key_routing.h"

namespace tallyvon {

// The entry that an evaluation by "=" adds: the input line as "=" left it
// and the result shown, when the result field shows one. An empty line
// (the field emptied), a line the character rules reject (nothing
// changed) and an error (the command threw and never got here) add none.
// {input "1+2*3", result "9", written input and result} -> {"1+2*3", "9"}
// {input "", result "", result written} -> nullopt
std::optional<HistoryEntry> evaluatedEntry(const CalculatorTexts& after, std::int64_t time);

// The entries after `entry` is added: at most kHistoryLimit, the oldest
// dropped first. Returns how many were dropped from the front.
std::size_t addToTape(std::vector<HistoryEntry>& tape, HistoryEntry entry);

// What a row shows and a screen reader says: "1+2*3 = 9".
std::u16string historyRowText(const HistoryEntry& entry);

// What Ctrl+C on a row copies: the row's text, "1+2*3 = 9".
std::u16string entryCopyText(const HistoryEntry& entry);

// What "すべてコピー" copies: every entry, oldest first, one per line, its
// line and result separated by a tab, each line ended by `lineBreak`.
// {"1+2", "3"}, {"4*5", "20"} with "\n" -> "1+2\t3\n4*5\t20\n"
std::u16string wholeTapeCopyText(const std::vector<HistoryEntry>& tape,
                                 std::u16string_view lineBreak);

// What a key does on the history list.
enum class HistoryKey {
  kNone,          // not the list's: the key goes on (Tab, menu shortcuts, ...)
  kMove,          // the selection moves (Up, Down, Home, End, PageUp, PageDown)
  kRecallLine,    // Enter: the line into the input line
  kInsertResult,  // Shift+Enter: the result at the input line's caret
  kCopyEntry,     // Ctrl+C, Ctrl+Insert
  kRemoveEntry,   // Delete
};
HistoryKey historyKeyOf(int virtualKey, KeyModifiers modifiers);

// The row that a moving key selects among `count` rows from `selected`
// (-1: none), or -1 for an empty list. With none selected, every key but
// Home selects the newest, the last row.
// Down from 3 of 10 -> 4; Down from 9 -> 9; PageUp from 6 -> 2; Home -> 0;
// End -> 9; Up with none selected -> 9
int movedSelection(int virtualKey, int selected, int count);

// The row selected after row `removed` went from a list now `count` long:
// the one that took its place, else the one before; -1 when none is left.
int selectionAfterRemoval(int removed, int count);

}  // namespace tallyvon
