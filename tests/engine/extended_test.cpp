// The extended value type as the engine relies on it, whichever build of it
// is configured: rounding to extended and to double with ties to even, the
// subnormals of both formats, and the fault flags of each operation.

#include "engine/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/float_environment.h"
#include "tests/engine/extended_printing.h"

namespace tallyvon {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

constexpr ExtendedBits kZero{0x0000, 0};
constexpr ExtendedBits kNegativeZero{0x8000, 0};
constexpr ExtendedBits kHalf{0x3FFE, kTopBit};
constexpr ExtendedBits kOne{0x3FFF, kTopBit};
constexpr ExtendedBits kTwo{0x4000, kTopBit};
constexpr ExtendedBits kThree{0x4000, 0xC000000000000000};
constexpr ExtendedBits kFive{0x4001, 0xA000000000000000};
constexpr ExtendedBits kNegativeFive{0xC001, 0xA000000000000000};
constexpr ExtendedBits kTwoTo64{0x403F, kTopBit};
constexpr ExtendedBits kTwoTo64Plus4{0x403F, kTopBit | 2};
constexpr ExtendedBits kOneThird{0x3FFD, 0xAAAAAAAAAAAAAAAB};
constexpr ExtendedBits kLargest{0x7FFE, 0xFFFFFFFFFFFFFFFF};
constexpr ExtendedBits kSmallestNormal{0x0001, kTopBit};
constexpr ExtendedBits kSmallestNormalOdd{0x0001, kTopBit | 1};
constexpr ExtendedBits kHalfSmallestNormal{0x0000, 0x4000000000000000};
constexpr ExtendedBits kSmallestSubnormal{0x0000, 1};
constexpr ExtendedBits kThreeQuanta{0x0000, 3};
constexpr ExtendedBits kTwoQuanta{0x0000, 2};
constexpr ExtendedBits kInfinity{0x7FFF, kTopBit};
constexpr ExtendedBits kNegativeInfinity{0xFFFF, kTopBit};

struct OperationCase {
  const char* name;
  ExtendedBits a;
  char op;
  ExtendedBits b;
  ExtendedBits result;
  unsigned faults;
};

const OperationCase kOperations[] = {
    {"OneThird", kOne, '/', kThree, kOneThird, kNoFault},
    {"TieGoesToEven", kTwoTo64, '+', kOne, kTwoTo64, kNoFault},
    {"AboveTieGoesUp", kTwoTo64, '+', kThree, kTwoTo64Plus4, kNoFault},
    {"ExactProduct", kThree, '*', kFive, {0x4002, 0xF000000000000000}, kNoFault},
    {"ExactZeroDifferenceIsPositive", kFive, '-', kFive, kZero, kNoFault},
    {"DivisionByZero", kFive, '/', kZero, kInfinity, kDivisionByZero},
    {"NegativeDivisionByZero", kNegativeFive, '/', kZero, kNegativeInfinity, kDivisionByZero},
    {"ZeroByZero", kZero, '/', kZero, kExtendedDefaultNaN, kInvalidOperation},
    {"InfinityByZero", kInfinity, '/', kZero, kInfinity, kNoFault},
    {"InfinityMinusInfinity", kInfinity, '-', kInfinity, kExtendedDefaultNaN, kInvalidOperation},
    {"ZeroTimesInfinity", kZero, '*', kInfinity, kExtendedDefaultNaN, kInvalidOperation},
    {"InfinityPlusOne", kInfinity, '+', kOne, kInfinity, kNoFault},
    {"Overflow", kLargest, '*', kTwo, kInfinity, kOverflow},
    {"OverflowBySum", kLargest, '+', kLargest, kInfinity, kOverflow},
    {"LargestStays", kLargest, '*', kOne, kLargest, kNoFault},
    {"SubnormalResultIsSilent", kSmallestNormal, '/', kTwo, kHalfSmallestNormal, kNoFault},
    {"SubnormalTieGoesToEven", kSmallestNormalOdd, '/', kTwo, kHalfSmallestNormal, kNoFault},
    {"HalfQuantumTieGoesToZero", kSmallestSubnormal, '*', kHalf, kZero, kNoFault},
    {"OneAndAHalfQuantaGoToTwo", kThreeQuanta, '*', kHalf, kTwoQuanta, kNoFault},
    {"BelowHalfQuantumIsZero", kSmallestSubnormal, '/', kThree, kZero, kNoFault},
    {"NegativeUnderflowKeepsSign", kNegativeFive, '*', kSmallestSubnormal, {0x8000, 5}, kNoFault},
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

Extended apply(Extended a, char op, Extended b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}

class OperationTable : public ::testing::TestWithParam<OperationCase> {};

TEST_P(OperationTable, RoundsAndFlagsAsTheFloatUnit) {
  const OperationCase& c = GetParam();
  clearFloatFaults();
  const Extended r =
      fenced(apply(fenced(Extended::fromBits(c.a)), c.op, fenced(Extended::fromBits(c.b))));
  EXPECT_EQ(raisedFloatFaults(), c.faults);
  EXPECT_EQ(r.bits(), c.result);
  clearFloatFaults();
}

INSTANTIATE_TEST_SUITE_P(Operations, OperationTable, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToDoubleCase {
  const char* name;
  ExtendedBits x;
  double expected;
  unsigned faults;
};

const ToDoubleCase kToDouble[] = {
    {"Largest", {0x43FE, 0xFFFFFFFFFFFFF800}, DBL_MAX, kNoFault},
    {"JustBelowHalfwayAboveLargest", {0x43FE, 0xFFFFFFFFFFFFFBFF}, DBL_MAX, kNoFault},
    {"HalfwayAboveLargestOverflows", {0x43FE, 0xFFFFFFFFFFFFFC00}, INFINITY, kOverflow},
    {"NegativeBeyondLargest", {0xC3FF, kTopBit}, -INFINITY, kOverflow},
    {"LargestExtended", kLargest, INFINITY, kOverflow},
    {"Infinity", kInfinity, INFINITY, kNoFault},
    {"OneThirdToNearest", kOneThird, 1.0 / 3.0, kNoFault},
    {"TieToEvenInTheMiddle", {0x3FFF, kTopBit | 0x400}, 1.0, kNoFault},
    {"HalfSmallestSubnormalIsZero", {0x3BCC, kTopBit}, 0.0, kNoFault},
    {"AboveHalfSmallestSubnormal",
     {0x3BCC, kTopBit | 1},
     std::numeric_limits<double>::denorm_min(),
     kNoFault},
    {"SubnormalTieGoesToEven",
     {0x3BCD, 0xC000000000000000},
     2 * std::numeric_limits<double>::denorm_min(),
     kNoFault},
    {"ExtendedSubnormalIsZero", kSmallestSubnormal, 0.0, kNoFault},
};

void PrintTo(const ToDoubleCase& c, std::ostream* os) { *os << c.name; }

class ToDoubleTable : public ::testing::TestWithParam<ToDoubleCase> {};

TEST_P(ToDoubleTable, RoundsOnceAndFlagsOverflow) {
  const ToDoubleCase& c = GetParam();
  clearFloatFaults();
  const double d = fenced(Extended::fromBits(c.x)).toDouble();
  EXPECT_EQ(raisedFloatFaults(), c.faults);
  EXPECT_EQ(d, c.expected);
  EXPECT_EQ(std::signbit(d), std::signbit(c.expected));
  clearFloatFaults();
}

INSTANTIATE_TEST_SUITE_P(Values, ToDoubleTable, ::testing::ValuesIn(kToDouble),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Extended, NearestIntegerTiesToEven) {
  EXPECT_EQ(Extended::fromDouble(2.5).nearestInteger().bits(), Extended::fromInt(2).bits());
  EXPECT_EQ(Extended::fromDouble(3.5).nearestInteger().bits(), Extended::fromInt(4).bits());
  EXPECT_EQ(Extended::fromDouble(-2.5).nearestInteger().bits(), Extended::fromInt(-2).bits());
  EXPECT_EQ(Extended::fromDouble(0.5).nearestInteger().bits(), kZero);
  EXPECT_EQ(Extended::fromDouble(-0.25).nearestInteger().bits(), kNegativeZero);
  EXPECT_EQ(Extended::fromBits(kTwoTo64Plus4).nearestInteger().bits(), kTwoTo64Plus4);
}

TEST(Extended, ComparisonsAreExactAndOnlyOrderedOnesFlagNaN) {
  const Extended nan = Extended::fromBits(kExtendedDefaultNaN);
  const Extended one = Extended::fromInt(1);
  clearFloatFaults();
  EXPECT_TRUE(Extended::fromBits(kZero) == Extended::fromBits(kNegativeZero));
  EXPECT_TRUE(Extended::fromBits(kTwoTo64) < Extended::fromBits(kTwoTo64Plus4));
  EXPECT_TRUE(Extended::fromBits(kSmallestSubnormal) <= Extended::fromBits(kTwoQuanta));
  EXPECT_FALSE(one >= Extended::fromInt(2));
  EXPECT_FALSE(fenced(nan) == fenced(nan));
  EXPECT_EQ(raisedFloatFaults(), kNoFault);
  EXPECT_FALSE(fenced(nan) < fenced(one));
  EXPECT_EQ(raisedFloatFaults(), kInvalidOperation);
  clearFloatFaults();
}

TEST(Extended, FaultFlagsAreStickyUntilCleared) {
  clearFloatFaults();
  const Extended zero;
  const Extended q = fenced(Extended::fromInt(1) / fenced(zero));
  const Extended p = fenced(Extended::fromBits(kLargest) * fenced(Extended::fromInt(4)));
  EXPECT_EQ(raisedFloatFaults(), kDivisionByZero | kOverflow);
  EXPECT_FALSE(q.isFinite());
  EXPECT_FALSE(p.isFinite());
  clearFloatFaults();
  EXPECT_EQ(raisedFloatFaults(), kNoFault);
}

TEST(Extended, ExactConstructionsAndLayout) {
  EXPECT_EQ(Extended::fromInt(1).bits(), kOne);
  EXPECT_EQ(Extended::fromInt(-5).bits(), kNegativeFive);
  EXPECT_EQ(Extended::fromInt(std::numeric_limits<int>::min()).bits(),
            (ExtendedBits{0xC01E, kTopBit}));
  EXPECT_EQ(Extended::fromDouble(-0.0).bits(), kNegativeZero);
  EXPECT_EQ(Extended::fromDouble(std::numeric_limits<double>::denorm_min()).bits(),
            (ExtendedBits{0x3BCD, kTopBit}));
  EXPECT_EQ(Extended::fromDouble(DBL_MAX).bits(), (ExtendedBits{0x43FE, 0xFFFFFFFFFFFFF800}));
  EXPECT_EQ(Extended::fromUint64(UINT64_MAX).toUint64(), UINT64_MAX);
  EXPECT_EQ(Extended::fromUint64(999999999999999999).toUint64(), 999999999999999999u);
  EXPECT_EQ(Extended::fromScaledInteger(3, -16445).bits(), kThreeQuanta);
  constexpr Extended kConstant = Extended::fromConstant({0xA000000000000000, -60});
  EXPECT_EQ(kConstant.bits(), Extended::fromInt(10).bits());

  std::uint64_t m = 0;
  int e = 0;
  Extended::fromBits(kThreeQuanta).toScaledInteger(m, e);
  EXPECT_EQ(m, 0xC000000000000000);
  EXPECT_EQ(e, -16445 - 62);
  Extended::fromBits(kLargest).toScaledInteger(m, e);
  EXPECT_EQ(m, 0xFFFFFFFFFFFFFFFF);
  EXPECT_EQ(e, 16384 - 64);

  for (const ExtendedBits b :
       {kZero, kNegativeZero, kSmallestSubnormal, kHalfSmallestNormal, kSmallestNormal, kOneThird,
        kLargest, kInfinity, kNegativeInfinity}) {
    EXPECT_EQ(Extended::fromBits(b).bits(), b);
  }
  EXPECT_TRUE(Extended().isZero());
  EXPECT_TRUE(Extended::fromBits(kNegativeZero).isZero());
  EXPECT_TRUE(Extended::fromBits(kLargest).isFinite());
  EXPECT_FALSE(Extended::fromBits(kExtendedDefaultNaN).isFinite());
}

}  // namespace
}  // namespace tallyvon
