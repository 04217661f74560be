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

// The lines, each ended by "\n".
inline std::string firstRunSettingsFile() {
  std::string file;
  for (const std::string& line : firstRunSettingsLines()) file += line + "\n";
  return file;
}

}  // namespace tallyvon::testing
