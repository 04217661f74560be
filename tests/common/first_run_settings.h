#pragma once
// The settings file after a first run in which nothing was changed: the one
// copy the tests compare with. The window's six keys at the design's values,
// then an empty text for each memory slot: the eleven lines of three slots,
// which a save never adds to unasked.

#include <string>
#include <vector>

#include "common/memory_slots.h"

namespace tallyvon::testing {

inline std::vector<std::string> firstRunSettingsLines() {
  std::vector<std::string> lines{"[Window]", "Left=664", "Top=18",  "width=300",
                                 "OnTop=0",  "OnKey=0",  "OnMem=0", "[Memory]"};
  for (int slot = 1; slot <= kMemorySlots; ++slot) {
    lines.push_back("memory" + std::to_string(slot) + "=");
  }
  return lines;
}

// The lines, each ended by `eol`.
inline std::string firstRunSettingsFile(const std::string& eol = "\n") {
  std::string file;
  for (const std::string& line : firstRunSettingsLines()) file += line + eol;
  return file;
}

// The [Window] section of that file, its header included, each line ended
// by `eol`: what a save writes there while the keys keep their defaults.
inline std::string firstRunWindowLines(const std::string& eol = "\n") {
  const std::string file = firstRunSettingsFile(eol);
  return file.substr(0, file.find("[Memory]"));
}

// The memory lines a save writes, from slot `firstSlot` (1-based) to the
// last: the given texts first, an empty text for each slot after them.
// memoryLineList({"7"}) -> {"memory1=7", "memory2=", "memory3="}
inline std::vector<std::string> memoryLineList(const std::vector<std::string>& texts = {},
                                               int firstSlot = 1) {
  std::vector<std::string> lines;
  for (int slot = firstSlot; slot <= kMemorySlots; ++slot) {
    const std::size_t i = static_cast<std::size_t>(slot - firstSlot);
    lines.push_back("memory" + std::to_string(slot) + "=" + (i < texts.size() ? texts[i] : ""));
  }
  return lines;
}

// The same lines, each ended by `eol`.
// memoryLines({"7"}) -> "memory1=7\nmemory2=\nmemory3=\n"
inline std::string memoryLines(const std::vector<std::string>& texts = {},
                               const std::string& eol = "\n", int firstSlot = 1) {
  std::string lines;
  for (const std::string& line : memoryLineList(texts, firstSlot)) lines += line + eol;
  return lines;
}

// `lines`, then `more`.
inline std::vector<std::string> followedBy(std::vector<std::string> lines,
                                           const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

}  // namespace tallyvon::testing
