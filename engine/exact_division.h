#pragma once
// Division of a whole number by a power of ten with a single rounding, for
// number texts with more fraction digits than the scaling table reaches.

#include <cstdint>

#include "engine/extended.h"

namespace tallyvon {

// The whole number m divided by 10^n, rounded once to extended precision
// (to nearest, ties to even; zero below the smallest extended subnormal).
// For any n, also beyond the scaling table's limit (decimal_scaling.h).
// (3, 1) -> the extended value nearest 0.3, as textToNumber("0.3") gives it;
// (1, 9900) -> 0; (m, 0) -> m
Extended divideByPowerOfTenOnce(Extended m, std::uint64_t n);

}  // namespace tallyvon
