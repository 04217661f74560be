#include "engine/extended.h"
#include "engine/float_environment.h"

namespace tallyvon {

namespace {
// The sticky fault flags of the portable arithmetic, one set per thread like
// the float unit's status word.
thread_local unsigned tRaisedFaults = kNoFault;
}  // namespace

void initFloatEnvironment() {}

void clearFloatFaults() { tRaisedFaults = kNoFault; }

unsigned raisedFloatFaults() { return tRaisedFaults; }

void raiseFloatFaults(unsigned faults) { tRaisedFaults |= faults; }

}  // namespace tallyvon
