#include "engine/decimal_scaling.h"

#include <array>
#include <cstddef>

namespace tallyvon {

namespace {
#include "engine/nearest_powers.inc"
#include "engine/scaling_powers.inc"

static_assert(kExactPowerMin == kNearestPowerMin && kExactPowerMax == kNearestPowerMax);

// The tables as extended values, built when compiling.
template <std::size_t N>
constexpr std::array<Extended, N> extendedTable(const ExtendedConstant (&constants)[N]) {
  std::array<Extended, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = Extended::fromConstant(constants[i]);
  return values;
}

constexpr auto kSmall = extendedTable(kSmallPowers);
constexpr auto kMedium = extendedTable(kMediumPowers);
constexpr auto kLarge = extendedTable(kLargePowers);
constexpr auto kNearest = extendedTable(kNearestPowers);
}  // namespace

Extended scaleByPowerOfTen(Extended x, int p) {
  if (p == 0) return x;
  const bool divide = p < 0;
  const int q = divide ? -p : p;
  auto apply = [&](Extended factor) { x = divide ? x / factor : x * factor; };
  apply(kSmall[q % 32]);
  if ((q / 32) % 16 != 0) apply(kMedium[(q / 32) % 16]);
  if (q / 512 != 0) apply(kLarge[q / 512]);
  return x;
}

Extended nearestPowerOfTen(int k) { return kNearest[k - kNearestPowerMin]; }

}  // namespace tallyvon
