#pragma once
// What the tests of one settings file used by several processes at once
// share, on every platform: the values that two writers save, and two
// child processes saving together while the test reads.

#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "tests/settings/child_process.h"

namespace tallyvon::testing {

// Long enough that writing it takes many pages, so that a read in the
// middle of an unguarded write would find a mix.
inline constexpr std::size_t kLongText = 16 * 1024;

// What writer 0, 1, 2, ... saves in a round. The writers differ in every
// integer and memory key, and their texts differ in length, so that a lost
// write, a stale value or a mix of two files shows.
WindowSettings valuesOf(int writer, int round);

// A child body's work (args: the settings file, the writer's number): each
// time the test sends 'g', saves valuesOf(writer, round) for the next round
// and answers 'd', or 'e' when the save was refused; stops at any other
// byte.
void saveRoundsOnRequest(const std::vector<std::string>& args, const ParentLink& parent);

// Two children running the child body `body` (which hands its work to
// saveRoundsOnRequest) save the whole settings at the same moment, round
// after round; `reset` makes the file empty or missing before each round.
// At the end of each round every key is there once, with one of the two
// writers' values; while they write, every read finds such a value or none.
void saveTogether(const std::string& path, int rounds, const std::string& body,
                  const std::function<void()>& reset);

}  // namespace tallyvon::testing
