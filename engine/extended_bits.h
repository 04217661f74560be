#pragma once
// Plain descriptions of extended values that do not depend on how a build
// computes with them: the 80-bit interchange layout, and exact constants
// written as an integer times a power of two.

#include <cstdint>

namespace tallyvon {

// The 80-bit extended layout: sign bit and 15-bit biased exponent (bias
// 16383; 0 for zeros and subnormals, 0x7FFF for infinities and NaNs), and
// the 64-bit significand with its explicit leading bit.
// 1 -> {0x3FFF, 0x8000000000000000}; -2 -> {0xC000, 0x8000000000000000};
// the smallest subnormal 2^-16445 -> {0x0000, 0x0000000000000001}
struct ExtendedBits {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

constexpr int kExtendedExponentBias = 16383;
constexpr std::uint16_t kExtendedSignBit = 0x8000;
constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
// The NaN that an invalid operation produces (the x87 "real indefinite").
constexpr ExtendedBits kExtendedDefaultNaN = {0xFFFF, 0xC000000000000000};

// significand * 2^exponent, exactly; used for tables of constants that
// every build must read identically.
// {0xA000000000000000, -60} -> 10
struct ExtendedConstant {
  std::uint64_t significand;
  int exponent;
};

}  // namespace tallyvon
