#include "combat/CombatMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrel
{
namespace
{

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CombatMath, FloorNeverConvertsOutOfRange)
{
    const struct
    {
        float value;
        std::int32_t expected;
    } cases[] = {
        {2.9f, 2},
        {-0.5f, -1},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::nanf(""), 0},
        {1e20f, kMax},
        {-1e20f, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombatMath::FloorToInt(c.value), c.expected) << c.value;
}

TEST(CombatMath, RoundsHalvesToEven)
{
    const struct
    {
        float value;
        std::int32_t expected;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {2.6f, 3}, {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CombatMath::RoundHalfToEven(c.value), c.expected) << c.value;
}

TEST(CombatMath, DivisionByZeroGivesZeroAndOverflowSaturates)
{
    EXPECT_EQ(CombatMath::DivideOrZero(100, 3), 33);
    EXPECT_EQ(CombatMath::DivideOrZero(-7, 2), -3);
    EXPECT_EQ(CombatMath::DivideOrZero(100, 0), 0);
    EXPECT_EQ(CombatMath::DivideOrZero(kMin, -1), kMax);
    EXPECT_EQ(CombatMath::SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(CombatMath::SaturatingSub(kMin, 1), kMin);
}

} // namespace
} // namespace ostrel
