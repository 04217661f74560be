#pragma once
// Readable test failures for extended values: {0x3FFF, 0x8000000000000000}.

#include <cstdio>
#include <ostream>

#include "engine/extended.h"

namespace tallyvon {

inline void PrintTo(const ExtendedBits& b, std::ostream* os) {
  char text[40];
  std::snprintf(text, sizeof text, "{0x%04X, 0x%016llX}", static_cast<unsigned>(b.signAndExponent),
                static_cast<unsigned long long>(b.significand));
  *os << text;
}

}  // namespace tallyvon
