#include "framework/MathHelper.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ostrel
{
namespace
{

TEST(MathHelperNotation, SuffixesAndCutDigits)
{
    struct Case
    {
        std::uint64_t value;
        int significant;
        int decimals;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, 3, 2, "0"},
        {999, 3, 2, "999"},
        {1000, 3, 2, "1K"},
        {1005, 3, 2, "1K"},
        {1234, 3, 2, "1.23K"},
        {1239, 3, 2, "1.23K"}, // cut, not rounded
        {1234567, 3, 2, "1.23M"},
        {12345678, 3, 2, "12.3M"},
        {123456789, 3, 2, "123M"},
        {1234, 4, 2, "1234"},
        {12345, 4, 2, "12.34K"},
        {12345, 5, 0, "12345"},
        {123456, 5, 0, "123K"}, // no decimals asked: no stray point
        {1234, 3, 3, "1.23K"},
        {1500, 3, 3, "1.5K"},
        {std::numeric_limits<std::uint64_t>::max(), 3, 2, "18.4Qi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, c.significant, c.decimals, "."), c.text)
            << c.value << " (" << c.significant << ", " << c.decimals << ")";
}

TEST(MathHelperNotation, UsesTheCultureSeparator)
{
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1500, 3, 2, ","), "1,5K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1000, 3, 2, ","), "1K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(999, 3, 2, ","), "999");
}

TEST(MathHelperMedian, OddEvenAndEmpty)
{
    EXPECT_FLOAT_EQ(MathHelper::GetMedian(std::vector<float>{3, 1, 2, 4}), 2.5f);
    EXPECT_FLOAT_EQ(MathHelper::GetMedian(std::vector<float>{5, 9, 1}), 5.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetMedian(std::vector<float>{7}), 7.0f);
    // A NaN sorts first instead of breaking the sort.
    EXPECT_FLOAT_EQ(MathHelper::GetMedian(std::vector<float>{2, std::numeric_limits<float>::quiet_NaN(), 1}),
                    1.0f);
    try
    {
        MathHelper::GetMedian({});
        FAIL() << "an empty list must throw";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Median of empty array not defined.");
    }
}

TEST(MathHelper, MapBetween)
{
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(5, 0, 10, 0, 100), 50.0f);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(0, 0, 10, 100, 200), 100.0f);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(10, 0, 10, 100, 200), 200.0f);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(15, 0, 10, 1, 0), -0.5f);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(3, 2, 2, 0, 1), 1.0f);
}

// Hands out scripted draws and records the ranges asked for.
struct ScriptedDraw
{
    std::vector<int> values;
    std::vector<std::pair<int, int>> ranges;

    MathHelper::RangeDraw Bind()
    {
        return [this](int minInclusive, int maxExclusive)
        {
            ranges.emplace_back(minInclusive, maxExclusive);
            const int value = values.front();
            values.erase(values.begin());
            return value;
        };
    }
};

TEST(MathHelperWeighted, FirstRunningSumAboveTheDraw)
{
    const std::array<int, 4> weights = {1, 0, 3, 2};
    struct Case
    {
        int draw;
        int index;
    };
    // Running sums 1, 1, 4, 6.
    const std::vector<Case> cases = {{0, 0}, {1, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 0}};
    for (const Case& c : cases)
    {
        ScriptedDraw draw{{c.draw}, {}};
        EXPECT_EQ(MathHelper::GetRandomWeightedIndex(weights, draw.Bind()), c.index) << "draw " << c.draw;
        ASSERT_EQ(draw.ranges.size(), 1u);
        EXPECT_EQ(draw.ranges[0], std::make_pair(0, 6));
    }
}

TEST(MathHelperWeighted, ZeroWeightsGiveZeroWithoutDrawing)
{
    ScriptedDraw draw;
    const std::array<int, 3> weights = {0, 0, 0};
    EXPECT_EQ(MathHelper::GetRandomWeightedIndex(weights, draw.Bind()), 0);
    EXPECT_TRUE(draw.ranges.empty());
}

TEST(MathHelperWeighted, SeededRandomNeverPicksAZeroWeight)
{
    Random random(1234);
    const std::array<int, 3> weights = {2, 0, 1};
    std::array<int, 3> picks{};
    for (int i = 0; i < 3000; ++i)
        ++picks[static_cast<std::size_t>(MathHelper::GetRandomWeightedIndex(weights, random))];
    EXPECT_EQ(picks[1], 0);
    EXPECT_GT(picks[0], picks[2]);
    EXPECT_GT(picks[2], 0);
}

TEST(MathHelperWeightedDeathTest, EmptyListIsABrokenPrecondition)
{
    EXPECT_DEATH(MathHelper::GetRandomWeightedIndex(std::span<const int>{}, [](int, int) { return 0; }),
                 "at least one weight");
}

TEST(MathHelper, Fibonnaci)
{
    const std::array<std::uint64_t, 8> expected = {1, 1, 1, 2, 3, 5, 8, 13};
    for (int lv = 0; lv < static_cast<int>(expected.size()); ++lv)
        EXPECT_EQ(MathHelper::Fibonnaci(lv), expected[static_cast<std::size_t>(lv)]) << "lv " << lv;
    EXPECT_EQ(MathHelper::Fibonnaci(-1), 0u);
    EXPECT_EQ(MathHelper::Fibonnaci(93), 12200160415121876738ull);
    EXPECT_EQ(MathHelper::Fibonnaci(94), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(MathHelper::Fibonnaci(std::numeric_limits<int>::max()),
              std::numeric_limits<std::uint64_t>::max());
}

} // namespace
} // namespace ostrel
