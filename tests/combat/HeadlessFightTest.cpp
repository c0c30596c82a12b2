#include "combat/HeadlessFight.h"
#include "tests/combat/ShippedFight.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace ostrel::testing
{
namespace
{

// The trace of a fight on the shipped content.
HeadlessFight::Trace Trace(ShippedFight& shipped, std::int32_t world, std::int32_t level,
                           std::vector<HeadlessFight::HeroChoice> heroes, std::uint64_t seed = 1)
{
    return shipped.Fight(world, level, std::move(heroes), seed).trace;
}

TEST(HeadlessFightTest, TheSameSeedRepeatsEveryHitAndDraw)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto first = Trace(shipped, 1, 3, {{"Izael", 4}, {"Brutos", 4}, {"Lyra", 4}}, 5);
    const auto second = Trace(shipped, 1, 3, {{"Izael", 4}, {"Brutos", 4}, {"Lyra", 4}}, 5);
    EXPECT_GT(first.draws, 0u);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_NE(first.events.find(" death "), std::string::npos);
    EXPECT_EQ(first.events, second.events);
}

TEST(HeadlessFightTest, HeroesFillTheirEnergyByAttackingAndCastTheirActiveSpellsInAutoPlay)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto trace = Trace(shipped, 2, 1, {{"Kops", 20}, {"Brutos", 20}, {"Lyra", 20}});
    EXPECT_NE(trace.events.find(" cast Kops"), std::string::npos) << trace.events;
}

TEST(HeadlessFightTest, EachDeliveryAndSummonLandsItsHitsInARealFight)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* what;
        std::int32_t world, level;
        std::vector<HeadlessFight::HeroChoice> heroes;
        const char* line;
    };
    const std::vector<Case> cases{
        {"a targeted projectile", 1, 1, {{"Izael", 10}}, " damage Izael MonsterSlime "},
        {"a fighting summon", 2, 2, {{"Zhang", 10}, {"Kops", 10}, {"Brutos", 10}}, " damage ZhangClone "},
        {"a projectile from the enemy side", 1, 4, {{"Kops", 10}, {"Brutos", 10}}, " damage MonsterBird "},
        {"an area sweep with stasis", 1, 5, {{"Kops", 10}, {"Brutos", 10}}, " damage MonsterGolem "},
    };
    for (const Case& c : cases)
    {
        const auto trace = Trace(shipped, c.world, c.level, c.heroes);
        EXPECT_NE(trace.events.find(c.line), std::string::npos) << c.what;
    }
}

} // namespace
} // namespace ostrel::testing
