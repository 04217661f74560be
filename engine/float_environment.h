#pragma once
// The float environment that every extended-precision step of the engine
// runs under, and the sticky fault flags through which float faults are
// detected: clear them, do a series of operations, read what was raised.
//
// The native build (x87) reads the flags from the x87 status word; the
// portable build (MPFR) keeps them per thread itself. Both raise the same
// flags for the same operations (extended.h).

#include <cstdint>

namespace tallyvon {

// Float faults that the engine reports, as bits.
enum FloatFault : unsigned {
  kNoFault = 0,
  kInvalidOperation = 1u << 0,
  kDivisionByZero = 1u << 1,
  kOverflow = 1u << 2,
};

// Prepares the calling thread for the engine's arithmetic. The native build
// sets the x87 control word (float_environment_x87.h); it also does so when
// the engine is loaded, and the program calls this again at start-up so the
// window thread is certainly set. The portable build has nothing to set.
void initFloatEnvironment();

// Clears the sticky fault flags of the calling thread.
void clearFloatFaults();

// The faults flagged since the last clearFloatFaults(), as FloatFault bits.
unsigned raisedFloatFaults();

// Throws the error that a raised fault stands for, the first of invalid
// operation, division by zero and overflow that is flagged; returns when
// none is.
// kDivisionByZero -> EZeroDivide; kInvalidOperation | kOverflow -> EInvalidOp
void throwOnFloatFault(unsigned faults);

}  // namespace tallyvon
