#include <gtest/gtest.h>

#include <map>

#include "services/backend/ServerHelpers.h"
#include "tests/services/backend/BackendFixture.h"

namespace ostrel
{
namespace
{

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

TEST(ServerHelpers, ResetsHappenAtTheUtcInstants)
{
    // 2026-12-29 14:00 UTC is a Tuesday; the next Sunday is 2027-01-03, the next 1st 2027-01-01.
    const std::int64_t tuesday = testing::kTestNow;
    const std::int64_t midnight = tuesday + 10 * kHour;
    struct Case
    {
        const char* what;
        std::int64_t last;
        std::int64_t now;
        bool daily, weekly, monthly;
    };
    const Case cases[] = {
        {"same day", tuesday, tuesday + 9 * kHour, false, false, false},
        {"exactly midnight", tuesday, midnight, true, false, false},
        {"one millisecond before midnight", tuesday, midnight - 1, false, false, false},
        {"into the new year (Friday the 1st)", tuesday, midnight + 2 * kDay, true, false, true},
        {"into Sunday", tuesday, midnight + 4 * kDay, true, true, true},
        {"Saturday to Sunday", midnight + 3 * kDay + kHour, midnight + 4 * kDay + kHour, true, true, false},
        {"clock went back", tuesday, tuesday - kDay, false, false, false},
        {"before 1970", -kDay - 1, -1, true, false, false},
    };
    for (const Case& test : cases)
    {
        const ServerHelpers::ResetsPassed passed = ServerHelpers::ResetsBetween(test.last, test.now);
        EXPECT_EQ(passed.daily, test.daily) << test.what;
        EXPECT_EQ(passed.weekly, test.weekly) << test.what;
        EXPECT_EQ(passed.monthly, test.monthly) << test.what;
    }
}

TEST(ServerHelpers, IsoUtcWritesTheCalendarDate)
{
    EXPECT_EQ(ServerHelpers::IsoUtc(testing::kTestNow + 123), "2026-12-29T14:00:00.123Z");
    EXPECT_EQ(ServerHelpers::IsoUtc(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(ServerHelpers::IsoUtc(951'782'400'000), "2000-02-29T00:00:00.000Z");
}

TEST(ServerHelpers, CleanTextLengthCountsCharactersAndRefusesControlsAndBadUtf8)
{
    EXPECT_EQ(ServerHelpers::CleanTextLength("Zo\xc3\xab"), 3u);
    EXPECT_EQ(ServerHelpers::CleanTextLength("\xe2\x82\xac\xf0\x9f\x98\x80"), 2u);
    EXPECT_EQ(ServerHelpers::CleanTextLength(""), 0u);
    for (const std::string& bad :
         {std::string("a\0b", 3), std::string("tab\t"), std::string("\x7f"), std::string("\xc3"),
          std::string("\xc0\xaf"), std::string("\xed\xa0\x80"), std::string("\xff")})
        EXPECT_FALSE(ServerHelpers::CleanTextLength(bad)) << bad.size() << " bytes";
}

TEST(ServerHelpers, DrawsAreUniformWeightedAndReproducible)
{
    const RandomSource first = ServerHelpers::SeededRandom(42);
    const RandomSource second = ServerHelpers::SeededRandom(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ServerHelpers::UniformIndex(first, 1000), ServerHelpers::UniformIndex(second, 1000));

    const RandomSource random = ServerHelpers::SeededRandom(1);
    std::map<std::size_t, int> counts;
    for (int i = 0; i < 40'000; ++i)
        ++counts[ServerHelpers::WeightedIndex(random, {1, 0, 3})];
    EXPECT_EQ(counts.count(1), 0u) << "a weight of 0 is never drawn";
    EXPECT_NEAR(counts[2] / 40'000.0, 0.75, 0.01);

    // A source that returns the top values first must be drawn again, not folded onto low indexes.
    std::uint64_t calls = 0;
    const RandomSource biased = [&calls] { return calls++ == 0 ? UINT64_MAX : 5; };
    EXPECT_EQ(ServerHelpers::UniformIndex(biased, 3), 2u);
    EXPECT_EQ(calls, 2u);
}

} // namespace
} // namespace ostrel
