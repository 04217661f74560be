#pragma once
// How many memory slots the calculator has. The engine's texts, the
// settings file's keys (memory1, memory2, ...) and the window's memory rows
// are all counted here; the form description's rows are checked against it
// when it compiles (form_description.cpp).

namespace tallyvon {

inline constexpr int kMemorySlots = 3;

}  // namespace tallyvon
