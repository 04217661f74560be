#include "engine/float_environment.h"

#include <gtest/gtest.h>

#include "engine/errors.h"

namespace tallyvon {
namespace {

TEST(FloatEnvironment, FaultsMapToErrors) {
  EXPECT_NO_THROW(throwOnFloatFault(kNoFault));
  EXPECT_THROW(throwOnFloatFault(kInvalidOperation | kDivisionByZero), EInvalidOp);
  EXPECT_THROW(throwOnFloatFault(kDivisionByZero), EZeroDivide);
  EXPECT_THROW(throwOnFloatFault(kOverflow), EOverflow);
  EXPECT_EQ(EUnderflow().message(), "浮動小数点数のアンダーフロー");
}

}  // namespace
}  // namespace tallyvon
