#pragma once
// A calculator command run on a window's five texts, for any front end: the
// texts are read, the command runs, and what it wrote goes back into the
// fields, also when it throws, so that a shortened input line stays
// shortened while the error is shown.

#include "engine/commands.h"

namespace tallyvon {

template <class Read, class Command, class Write>
void runCommandOnTexts(Read&& read, Command&& command, Write&& write) {
  CalculatorTexts texts = read();
  try {
    command(texts);
  } catch (...) {
    write(texts);
    throw;
  }
  write(texts);
}

}  // namespace tallyvon
