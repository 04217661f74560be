#include "engine/float_environment.h"

#include "engine/errors.h"

namespace tallyvon {

void throwOnFloatFault(unsigned faults) {
  if (faults & kInvalidOperation) throw EInvalidOp();
  if (faults & kDivisionByZero) throw EZeroDivide();
  if (faults & kOverflow) throw EOverflow();
}

}  // namespace tallyvon
