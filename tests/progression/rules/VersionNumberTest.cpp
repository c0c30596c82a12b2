#include "progression/rules/VersionNumber.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ostrel
{
namespace
{

struct VersionCase
{
    std::string_view left;
    std::string_view right;
    int expectedSign;
};

class VersionCompare : public ::testing::TestWithParam<VersionCase>
{
};

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST_P(VersionCompare, OrdersPartByPartBothWays)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(Sign(VersionNumber::Compare(c.left, c.right)), c.expectedSign) << c.left << " vs " << c.right;
    EXPECT_EQ(Sign(VersionNumber::Compare(c.right, c.left)), -c.expectedSign) << c.right << " vs " << c.left;
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionCompare,
                         ::testing::Values(VersionCase{"1.2", "1.2.0", 0}, VersionCase{"1.4", "1.10", -1},
                                           VersionCase{"1.2", "1.2.1", -1}, VersionCase{"1.10", "1.9", 1},
                                           VersionCase{"2", "1.99.99", 1}, VersionCase{"1.0.0.1", "1", 1},
                                           VersionCase{"1.0.0.0", "1", 0}, VersionCase{"0.9.9", "1.0", -1},
                                           // Texts that are not clean versions still compare.
                                           VersionCase{"", "0", 0}, VersionCase{"beta", "0.0", 0},
                                           VersionCase{"1.x.3", "1.0.3", 0}, VersionCase{"1.3rc1", "1.3", 0},
                                           VersionCase{" 1.2 ", "1.2", 0}, VersionCase{"1..2", "1.0.2", 0},
                                           VersionCase{"99999999999", "4294967295", 0},
                                           VersionCase{"4294967295", "4294967294", 1}));

TEST(VersionNumber, InstalledOlderThanRequiredBlocks)
{
    EXPECT_TRUE(VersionNumber::IsOlder("1.4", "1.10"));
    EXPECT_TRUE(VersionNumber::IsOlder("1.2", "1.2.1"));
    EXPECT_FALSE(VersionNumber::IsOlder("1.2.0", "1.2"));
    EXPECT_FALSE(VersionNumber::IsOlder("1.10", "1.9"));
    // A required version that is garbage reads as 0 and blocks nobody.
    EXPECT_FALSE(VersionNumber::IsOlder("1.0", "unknown"));
}

TEST(VersionNumber, WellFormedIsDigitPartsJoinedByDots)
{
    for (const std::string_view good : {"1", "1.2", "1.2.3.4", "0.10", "4294967295"})
        EXPECT_TRUE(VersionNumber::IsWellFormed(good)) << good;
    for (const std::string_view bad : {"", "1.", ".1", "1..2", "1.a", "1.2-beta", " 1.2", "4294967296", "-1"})
        EXPECT_FALSE(VersionNumber::IsWellFormed(bad)) << bad;
}

} // namespace
} // namespace ostrel
