#pragma once
// Powers of ten in extended precision and the scaling of a value by them.

#include <cstdint>

#include "engine/extended.h"

namespace tallyvon {

// Scaling by 10^p works for |p| below this bound.
constexpr int kScalingLimit = 5120;

// Multiplies x by 10^p, |p| < kScalingLimit, with the table's three factors
// 10^(p mod 32), 10^(32 * ((p div 32) mod 16)) and 10^(512 * (p div 512)),
// each the extended value nearest the exact power, in that order, rounding
// each product to extended before the next. For p < 0 it divides by the same
// factors in the same order. Faults raise the flags only.
// scaleByPowerOfTen(3, 2) -> 300; scaleByPowerOfTen(1, -1) -> the extended
// value nearest 0.1.
Extended scaleByPowerOfTen(Extended x, int p);

// Range of the decimal exponent table: every decimal exponent that a
// nonzero finite double can have lies within it.
constexpr int kNearestPowerMin = -324;
constexpr int kNearestPowerMax = 309;

// The extended value nearest to 10^k, kNearestPowerMin <= k <= kNearestPowerMax.
// No double lies between 10^k and this value unless 10^k is itself a double,
// so comparing a double with it is comparing with the exact power.
Extended nearestPowerOfTen(int k);

}  // namespace tallyvon
