#include "float_environment.h"

#include <cfenv>

#include "errors.h"

namespace tallyvon {

void initFloatEnvironment() {
  std::uint16_t cw = kEngineControlWord;
  asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

std::uint16_t floatControlWord() {
  std::uint16_t cw = 0;
  asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
  return cw;
}

namespace {
// Sets the control word when the engine is loaded, so that any program that
// links it computes in 64-bit precision even before it calls
// initFloatEnvironment() itself.
[[maybe_unused]] const bool kControlWordSetAtLoad = (initFloatEnvironment(), true);
}  // namespace

void clearFloatFaults() {
  asm volatile("" : : : "memory");
  std::feclearexcept(FE_ALL_EXCEPT);
  asm volatile("" : : : "memory");
}

unsigned raisedFloatFaults() {
  asm volatile("" : : : "memory");
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  unsigned faults = kNoFault;
  if (flags & FE_INVALID) faults |= kInvalidOperation;
  if (flags & FE_DIVBYZERO) faults |= kDivisionByZero;
  if (flags & FE_OVERFLOW) faults |= kOverflow;
  return faults;
}

void throwOnFloatFault(unsigned faults) {
  if (faults & kInvalidOperation) throw EInvalidOp();
  if (faults & kDivisionByZero) throw EZeroDivide();
  if (faults & kOverflow) throw EOverflow();
}

}  // namespace tallyvon
