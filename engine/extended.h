#pragma once
// Extended: one value of the 80-bit extended format (64-bit significand,
// 15-bit exponent, subnormals), with exactly the operations the engine uses.
// Every operation rounds its exact result to extended precision, to nearest
// with ties to even, exactly as the x87 unit does. Float faults are not
// thrown here: they raise the sticky flags of float_environment.h, which the
// caller clears and tests around a series of operations.
//
// Two builds of the type give the same bits for every operation:
// - native (extended_native.h): the x87 `long double`, where it is that
//   format;
// - portable (extended_mpfr.h): MPFR at 64 bits with the extended exponent
//   range and subnormals, for every other machine.
// The project's configuration picks one (TALLYVON_EXTENDED_BACKEND); the
// portable one is compiled with TALLYVON_EXTENDED_MPFR defined.
//
// The operations, in both builds:
//   Extended()                        +0
//   fromDouble(d), fromInt(i),
//   fromUint64(u)                     exact
//   fromScaledInteger(m, e)           m * 2^e, exact (it must be an extended value)
//   fromConstant({m, e})              the same, usable in constant expressions
//                                     (normal values only)
//   fromBits(b), bits()               the 80-bit layout (extended_bits.h)
//   + - * /                           rounded; invalid, division by zero and
//                                     overflow raise their flags
//   == < <= >=                        exact; an ordered comparison with a NaN
//                                     raises the invalid flag, == does not
//   nearestInteger()                  ties to even
//   truncated()                       the whole number toward zero (exact)
//   toInt64()                         a whole number of magnitude below 2^63
//   toDouble()                        rounded to double, ties to even, also
//                                     into the subnormals; beyond the largest
//                                     double: overflow flag and an infinity
//   toScaledInteger(m, e)             finite x > 0 as m * 2^e, m in [2^63, 2^64)
//   toUint64()                        a whole number below 2^64
//   isZero(), isFinite()
//   fenced(x)                         x, with the float work that produced it
//                                     done before this point (see below)
//
// A NaN arises only from an invalid operation, whose fault ends the
// engine's computation; both builds give the default NaN then
// (kExtendedDefaultNaN). Other NaN payloads are not kept alike.
//
// Code that clears and tests the fault flags passes the first operands and
// the last result of its series through fenced(): the native build's
// compiler does not know that float operations set the flags, and the fence
// keeps the series between the clearing and the test.
//
// Examples: Extended::fromInt(1) / Extended::fromInt(3) -> the extended value
// nearest 1/3, bits {0x3FFD, 0xAAAAAAAAAAAAAAAB}; (fromInt(5) / Extended())
// -> +infinity, division-by-zero flag; fromInt(5).nearestInteger() -> 5;
// (fromInt(-7) / fromInt(2)).truncated().toInt64() -> -3.

#include "engine/extended_bits.h"

#if defined(TALLYVON_EXTENDED_MPFR)
#include "engine/extended_mpfr.h"
#else
#include "engine/extended_native.h"
#endif
