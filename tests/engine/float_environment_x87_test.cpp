// The native build's x87 control word.

#include "engine/float_environment_x87.h"

#include <gtest/gtest.h>

#include "engine/float_environment.h"

namespace tallyvon {
namespace {

TEST(FloatEnvironment, SixtyFourBitPrecisionAndMaskedFaults) {
  initFloatEnvironment();
  EXPECT_EQ(floatControlWord() & kPrecisionControlMask, kPrecision64Bits);
  EXPECT_EQ(floatControlWord() & 0x3F, 0x3F);  // every fault masked: read from flags
}

}  // namespace
}  // namespace tallyvon
