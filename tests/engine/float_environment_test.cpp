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
}

}  // namespace
}  // namespace tallyvon
