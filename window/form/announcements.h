#pragma once
// What the window tells screen readers by itself, beyond what they read of
// the controls: the result of each evaluation, and a short line for a
// memory store or recall and for a recall from the history. Keystrokes are
// not announced (screen readers echo them), nor errors (the error box is
// read as it opens). The form decides what and when (TForm1); each host
// only speaks the text (FormHost::announce).

#include <string>
#include <string_view>

namespace tallyvon {

enum class MemoryAction { kStore, kRecall };

// The line for a store into or a recall from the memory row named
// `slotName` (its screen-reader name, UTF-8).
// store, "メモリー1" -> u"メモリー1に保存";  recall, "メモリー2" -> u"メモリー2から呼び出し"
std::u16string memoryAnnouncement(MemoryAction action, std::string_view slotName);

// The line for an entry recalled from the history: the text that the input
// line took, after a short word.
// u"1+2" -> u"履歴から 1+2"
std::u16string historyRecallAnnouncement(std::u16string_view text);

}  // namespace tallyvon
