#include "engine/exact_division.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tallyvon {

namespace {

__extension__ typedef unsigned __int128 UInt128;

// Unsigned integer of any size, little-endian 32-bit limbs, with just the
// operations the division needs.
class BigUint {
 public:
  explicit BigUint(std::uint64_t v) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void shiftLeft(std::size_t bits) {
    if (limbs_.empty()) return;
    const std::size_t whole = bits / 32;
    const unsigned part = bits % 32;
    limbs_.insert(limbs_.begin(), whole, 0);
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = whole; i < limbs_.size(); ++i) {
        const std::uint32_t next = limbs_[i] >> (32 - part);
        limbs_[i] = (limbs_[i] << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
  }

  std::size_t bitLength() const {
    if (limbs_.empty()) return 0;
    return 32 * (limbs_.size() - 1) + (32 - __builtin_clz(limbs_.back()));
  }

  bool isZero() const { return limbs_.empty(); }

  // Precondition: the lowest bit is 0 (just after shiftLeft).
  void setLowestBit() {
    if (limbs_.empty()) {
      limbs_.push_back(1);
    } else {
      limbs_[0] |= 1;
    }
  }

  friend bool operator>=(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() > b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    }
    return true;
  }

  // Precondition: *this >= b.
  void subtract(const BigUint& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t d = std::int64_t{limbs_[i]} - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
      borrow = d < 0;
      limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

BigUint powerOfFive(std::uint64_t n) {
  constexpr std::uint32_t kFiveTo13 = 1220703125;
  BigUint p(1);
  for (; n >= 13; n -= 13) p.multiplyBy(kFiveTo13);
  for (; n > 0; --n) p.multiplyBy(5);
  return p;
}

// Quantum of the extended subnormals: the smallest positive extended value.
constexpr int kSmallestExtendedExponent = -16445;
// Any whole number below 2^16384 divided by 10^n with n at least this lies
// below half the smallest extended subnormal and rounds to zero.
constexpr std::uint64_t kAlwaysZeroFrom = 9900;

}  // namespace

Extended divideByPowerOfTenOnce(Extended m, std::uint64_t n) {
  if (m.isZero() || n >= kAlwaysZeroFrom) return Extended();
  if (n == 0) return m;

  std::uint64_t significand = 0;
  int exponent = 0;
  m.toScaledInteger(significand, exponent);
  // m / 10^n = (significand / 5^n) * 2^(exponent - n).
  const BigUint divisor = powerOfFive(n);
  const std::size_t divisorBits = divisor.bitLength();

  // Long division of significand * 2^shift by 5^n, bit by bit from the
  // top, with shift large enough for a quotient of more than 66 bits. The
  // first divisorBits - 1 bits of the dividend stay below the divisor and
  // give no quotient bit, so they are taken at once: for a large divisor
  // the whole significand and most of the zeros after it.
  const std::size_t shift = divisorBits + 3;
  const std::size_t dividendBits = 64 + shift;
  const std::size_t takenAtOnce = divisorBits - 1;
  BigUint remainder(takenAtOnce >= 64 ? significand : significand >> (64 - takenAtOnce));
  if (takenAtOnce > 64) remainder.shiftLeft(takenAtOnce - 64);
  UInt128 quotient = 0;
  for (std::size_t bit = takenAtOnce; bit < dividendBits; ++bit) {
    remainder.shiftLeft(1);
    if (bit < 64 && ((significand >> (63 - bit)) & 1) != 0) remainder.setLowestBit();
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder.subtract(divisor);
      quotient |= 1;
    }
  }
  const bool sticky = !remainder.isZero();
  const long long quotientExponent =
      static_cast<long long>(exponent) - static_cast<long long>(n) - static_cast<long long>(shift);

  // Round quotient * 2^quotientExponent to 64 significant bits, or to the
  // subnormal quantum where that is coarser.
  const int quotientBits = 128 - (quotient >> 64 != 0 ? __builtin_clzll(quotient >> 64)
                                                      : 64 + __builtin_clzll(quotient));
  long long drop =
      std::max<long long>(quotientBits - 64, kSmallestExtendedExponent - quotientExponent);
  if (drop > 129) return Extended();  // far below half the quantum
  const UInt128 one = 1;
  UInt128 kept = drop >= 128 ? 0 : quotient >> drop;
  const bool roundBit = drop - 1 < 128 && ((quotient >> (drop - 1)) & 1) != 0;
  const bool restNonzero =
      sticky ||
      (drop >= 2 && (drop - 1 >= 128 ? quotient : quotient & ((one << (drop - 1)) - 1)) != 0);
  if (roundBit && (restNonzero || (kept & 1) != 0)) ++kept;
  if (kept >> 64 != 0) {  // carried into a 65th bit: 2^64
    kept >>= 1;
    ++drop;
  }
  return Extended::fromScaledInteger(static_cast<std::uint64_t>(kept),
                                     static_cast<int>(quotientExponent + drop));
}

}  // namespace tallyvon
