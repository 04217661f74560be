#include "window/form/announcements.h"

#include "common/utf16_bytes.h"

namespace tallyvon {

std::u16string memoryAnnouncement(MemoryAction action, std::string_view slotName) {
  return utf16OfBytes(slotName) + (action == MemoryAction::kStore ? u"に保存" : u"から呼び出し");
}

std::u16string historyRecallAnnouncement(std::u16string_view text) {
  return u"履歴から " + std::u16string(text);
}

}  // namespace tallyvon
