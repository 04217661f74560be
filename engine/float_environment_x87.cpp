#include "engine/float_environment_x87.h"

#include "engine/float_environment.h"

namespace tallyvon {

namespace {
// Exception flags of the x87 status word.
constexpr std::uint16_t kX87InvalidFlag = 1u << 0;
constexpr std::uint16_t kX87ZeroDivideFlag = 1u << 2;
constexpr std::uint16_t kX87OverflowFlag = 1u << 3;
constexpr std::uint16_t kX87FaultFlags = kX87InvalidFlag | kX87ZeroDivideFlag | kX87OverflowFlag;
}  // namespace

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

// All of the engine's float work runs on the x87 unit (long double
// arithmetic, and the rounding to double is an x87 store), so its status word
// holds every fault; the SSE flags are never involved. fnclex and fnstsw are
// far cheaper than the library's fenv calls, which save and reload the whole
// environment.
void clearFloatFaults() {
  // Reading the status word is much cheaper than fnclex, and the flags are
  // almost always clear already.
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  if (status & kX87FaultFlags) asm volatile("fnclex" : : : "memory");
}

unsigned raisedFloatFaults() {
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  unsigned faults = kNoFault;
  if (status & kX87InvalidFlag) faults |= kInvalidOperation;
  if (status & kX87ZeroDivideFlag) faults |= kDivisionByZero;
  if (status & kX87OverflowFlag) faults |= kOverflow;
  return faults;
}

}  // namespace tallyvon
