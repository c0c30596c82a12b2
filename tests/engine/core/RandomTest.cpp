#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

namespace ostrel
{
namespace
{

TEST(Random, RawNumbersAreTheStandardPcg32Sequence)
{
    // The published first outputs of PCG32 for seed 42 on stream 54.
    Random random(42, 54);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t value : expected)
        EXPECT_EQ(random.NextUInt32(), value);
}

TEST(Random, MappingsArePinnedForAFixedSeed)
{
    // A change to any mapping moves these numbers, and every replay of a recorded fight with them.
    Random random(12345);
    for (int value : {52, 8, 72, 82, 71, 59})
        EXPECT_EQ(random.Int0to99(), value);
    for (float value : {53.0005455f, 1.87754655f, 68.069664f, 81.8699799f})
        EXPECT_FLOAT_EQ(random.Float0to100Inclusive(), value);
    for (std::size_t value : {6u, 1u, 5u, 0u})
        EXPECT_EQ(random.Index(7), value);
    for (int value : {-5, 4, -4, -1})
        EXPECT_EQ(random.Range(-5, 5), value);
    EXPECT_EQ(random.DrawCount(), 18u);
}

TEST(Random, SameSeedSameStreamAndReseedingRestarts)
{
    Random a(7);
    Random b(7);
    Random other(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const std::uint32_t value = a.NextUInt32();
        EXPECT_EQ(value, b.NextUInt32());
        differs = differs || value != other.NextUInt32();
    }
    EXPECT_TRUE(differs);

    const std::uint32_t first = Random(7).NextUInt32();
    a.Seed(7);
    EXPECT_EQ(a.DrawCount(), 0u);
    EXPECT_EQ(a.NextUInt32(), first);
}

TEST(Random, IntegerRangeExcludesItsUpperEndAndReachesEveryValue)
{
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int value = random.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const int percent = random.Int0to99();
        ASSERT_GE(percent, 0);
        ASSERT_LE(percent, 99);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Random, IntegerRangeEdges)
{
    Random random(3);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.DrawCount(), 1u) << "an empty range still draws, to keep the stream in step";

    // Reversed bounds draw from [b, a).
    for (int i = 0; i < 200; ++i)
    {
        const int value = random.Range(10, 5);
        ASSERT_GE(value, 5);
        ASSERT_LT(value, 10);
    }

    // The widest range does not overflow.
    for (int i = 0; i < 200; ++i)
        (void)random.Range(INT32_MIN, INT32_MAX);
    EXPECT_EQ(random.Range(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
}

TEST(Random, FloatRangeIncludesBothEnds)
{
    // On seed 1, raw draw 14,425,206 is the lowest the float mapping reads and draw 50,650,335 the highest.
    const auto drawAt = [](std::uint64_t drawNumber)
    {
        Random random(1);
        while (random.DrawCount() + 1 < drawNumber)
            random.NextUInt32();
        return random.Range(0.1f, 0.7f);
    };
    EXPECT_EQ(drawAt(14425206), 0.1f);
    EXPECT_EQ(drawAt(50650335), 0.7f);

    Random random(5);
    for (int i = 0; i < 2000; ++i)
    {
        const float value = random.Range(0.25f, 0.75f);
        ASSERT_GE(value, 0.25f);
        ASSERT_LE(value, 0.75f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 200; ++i)
    {
        const float value = random.Range(1.0f, -1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, IndexStaysBelowItsBoundAndRefusesAnEmptyList)
{
    Random random(9);
    EXPECT_EQ(random.Index(1), 0u);
    for (int i = 0; i < 500; ++i)
        ASSERT_LT(random.Index(3), 3u);
    EXPECT_DEATH(random.Index(0), "at least one");
}

} // namespace
} // namespace ostrel
