#include "decimal_scaling.h"

namespace tallyvon {

namespace {
#include "scaling_powers.inc"
#include "nearest_powers.inc"

static_assert(kExactPowerMin == kNearestPowerMin && kExactPowerMax == kNearestPowerMax);
}  // namespace

Extended scaleByPowerOfTen(Extended x, int p) {
  if (p == 0) return x;
  const bool divide = p < 0;
  const int q = divide ? -p : p;
  auto apply = [&](long double factor) {
    x = divide ? x / Extended(factor) : x * Extended(factor);
  };
  apply(kSmall[q % 32]);
  if ((q / 32) % 16 != 0) apply(kMedium[(q / 32) % 16]);
  if (q / 512 != 0) apply(kLarge[q / 512]);
  return x;
}

Extended nearestPowerOfTen(int k) { return Extended(kNearestPowers[k - kNearestPowerMin]); }

}  // namespace tallyvon
