#include "combat/HeadlessFight.h"

#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace ostrel::testing
{
namespace
{

class ShippedContent
{
public:
    ShippedContent()
    {
        const auto root = ContentFolder::Path();
        const auto characters = LoadCatalogFile(root / "backend/catalogs/Characters.json", report);
        const auto titleData = LoadTitleDataFile(root / "backend/title-data.json", report);
        content = CombatContent::LoadFolder(root / "combat", errors);
        if (characters && titleData)
        {
            catalog.ReadCharacterCatalog(*characters, report);
            catalog.ReadTitleData(*titleData, titleData->at("currentVersion"), report);
        }
        loaded = characters && titleData && errors.empty();
    }

    HeadlessFight::Trace Fight(std::int32_t world, std::int32_t level,
                               std::vector<HeadlessFight::HeroChoice> heroes, std::uint64_t seed = 1)
    {
        HeadlessFight::Options options;
        options.world = world;
        options.level = level;
        options.heroes = std::move(heroes);
        options.seed = seed;
        std::string error;
        HeadlessFight::Trace trace;
        EXPECT_TRUE(HeadlessFight::Run(options, catalog, *content, error, &trace)) << error;
        return trace;
    }

    LogCapture quiet;
    CatalogReport report;
    CatalogData catalog;
    std::vector<std::string> errors;
    std::unique_ptr<CombatContent> content;
    bool loaded = false;
};

TEST(HeadlessFightTest, TheSameSeedRepeatsEveryHitAndDraw)
{
    ShippedContent shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto first = shipped.Fight(1, 3, {{"Izael", 4}, {"Brutos", 4}, {"Lyra", 4}}, 5);
    const auto second = shipped.Fight(1, 3, {{"Izael", 4}, {"Brutos", 4}, {"Lyra", 4}}, 5);
    EXPECT_GT(first.draws, 0u);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_NE(first.events.find(" death "), std::string::npos);
    EXPECT_EQ(first.events, second.events);
}

TEST(HeadlessFightTest, HeroesFillTheirEnergyByAttackingAndCastTheirActiveSpellsInAutoPlay)
{
    ShippedContent shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto trace = shipped.Fight(2, 1, {{"Kops", 20}, {"Brutos", 20}, {"Lyra", 20}});
    EXPECT_NE(trace.events.find(" cast Kops"), std::string::npos) << trace.events;
}

TEST(HeadlessFightTest, EachDeliveryAndSummonLandsItsHitsInARealFight)
{
    ShippedContent shipped;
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
        const auto trace = shipped.Fight(c.world, c.level, c.heroes);
        EXPECT_NE(trace.events.find(c.line), std::string::npos) << c.what;
    }
}

} // namespace
} // namespace ostrel::testing
