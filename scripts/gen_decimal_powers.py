#!/usr/bin/env python3
# Emits exact hexadecimal long double literals of the extended values nearest
# to powers of ten (64-bit significand, ties to even).
from fractions import Fraction as F
def ext_hex(k):
    t = F(10)**k
    e = t.numerator.bit_length() - t.denominator.bit_length()
    while F(2)**e > t: e -= 1
    while F(2)**(e+1) <= t: e += 1
    q = e - 63
    s = t / F(2)**q
    n = s.numerator // s.denominator
    r = s - n
    if r > F(1,2) or (r == F(1,2) and n % 2 == 1): n += 1
    if n == 2**64: n //= 2; q += 1
    # n has 64 bits: write as 0x<16 hex digits>p<q>L
    return "0x%016XP%+dL" % (n, q)
import sys
which = sys.argv[1]
if which == "scaling":
    print("// small: 10^i, i = 0..31")
    print("constexpr long double kSmall[32] = {")
    for i in range(32): print("    %s,  // 1e%d" % (ext_hex(i), i))
    print("};")
    print("// medium: 10^(32k), k = 0..15 (entry 0 unused)")
    print("constexpr long double kMedium[16] = {")
    for i in range(16): print("    %s,  // 1e%d" % (ext_hex(32*i), 32*i))
    print("};")
    print("// large: 10^(512m), m = 0..9 (entry 0 unused)")
    print("constexpr long double kLarge[10] = {")
    for i in range(10): print("    %s,  // 1e%d" % (ext_hex(512*i), 512*i))
    print("};")
else:
    lo, hi = -324, 309
    print("constexpr int kExactPowerMin = %d;" % lo)
    print("constexpr int kExactPowerMax = %d;" % hi)
    print("constexpr long double kNearestPowers[%d] = {" % (hi-lo+1))
    for k in range(lo, hi+1): print("    %s,  // 1e%d" % (ext_hex(k), k))
    print("};")
