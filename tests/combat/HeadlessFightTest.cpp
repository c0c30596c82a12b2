#include "combat/HeadlessFight.h"

#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>

namespace ostrel::testing
{
namespace
{

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

Outcome Fight(std::vector<std::string> arguments)
{
    LogCapture quiet;
    std::ostringstream out;
    std::ostringstream err;
    const int code = HeadlessFight::Main(arguments, ContentFolder::Path(), out, err);
    return {code, out.str(), err.str()};
}

TEST(HeadlessFightTest, TheSameArgumentsGiveTheSameBytes)
{
    const std::vector<std::string> arguments{"--level", "1-1", "--heroes", "Kops:5,Brutos:5", "--seed", "11"};
    const Outcome first = Fight(arguments);
    const Outcome second = Fight(arguments);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);

    const auto result = nlohmann::json::parse(first.out);
    EXPECT_EQ(result["seed"], 11);
    EXPECT_GT(result["frames"].get<int>(), 0);
    const auto& entities = result["entities"];
    ASSERT_GE(entities.size(), 3u);
    EXPECT_EQ(entities[0]["id"], "Kops") << "spawn order: the heroes first, on the first ally spots";
    EXPECT_EQ(entities[0]["side"], "player");
    EXPECT_EQ(entities[0]["level"], 5);
    EXPECT_EQ(entities.back()["side"], "enemy");
}

class ShippedContent
{
public:
    ShippedContent()
    {
        const auto root = ContentFolder::Path();
        const auto characters = LoadCatalogFile(root / "backend/catalogs/Characters.json", report);
        const auto titleData = LoadTitleDataFile(root / "backend/title-data.json", report);
        content = HeadlessFight::LoadContent(root / "combat", errors);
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

TEST(HeadlessFightTest, StarterHeroesClearTheFirstLevelAndTheNumbersAddUp)
{
    const Outcome outcome = Fight({"--level", "1-1", "--heroes", "Kops:10,Brutos:10", "--json"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const auto result = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(result["result"], "win");
    EXPECT_EQ(result["reason"], "enemies");
    EXPECT_LT(result["fightTime"].get<double>(), 90.0);
    int dealtByHeroes = 0;
    int takenByEnemies = 0;
    int kills = 0;
    for (const auto& entity : result["entities"])
        if (entity["side"] == "player")
        {
            dealtByHeroes += entity["damageDealt"].get<int>();
            kills += entity["kills"].get<int>();
        }
        else
        {
            takenByEnemies += entity["damageTaken"].get<int>();
            EXPECT_FALSE(entity["alive"].get<bool>());
        }
    EXPECT_GT(dealtByHeroes, 0);
    EXPECT_EQ(dealtByHeroes, takenByEnemies);
    EXPECT_EQ(kills, static_cast<int>(result["entities"].size()) - 2);
}

TEST(HeadlessFightTest, BadArgumentsExitWithTwoAndSayWhy)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const std::vector<Case> cases{
        {{"--level", "1-1"}, "usage"},
        {{"--level", "0-1", "--heroes", "Kops:1"}, "--level"},
        {{"--level", "1-x", "--heroes", "Kops:1"}, "--level"},
        {{"--level", "9-1", "--heroes", "Kops:1"}, "unknown level"},
        {{"--level", "1-99", "--heroes", "Kops:1"}, "unknown level"},
        {{"--level", "1-1", "--heroes", "Nobody:1"}, "unknown hero"},
        {{"--level", "1-1", "--heroes", "MonsterSlime:1"}, "unknown hero"},
        {{"--level", "1-1", "--heroes", "Kops"}, "--heroes"},
        {{"--level", "1-1", "--heroes", "Kops:0"}, "--heroes"},
        {{"--level", "1-1", "--heroes", "Kops:1,"}, "--heroes"},
        {{"--level", "1-1", "--heroes", "Kops:1,Kops:2"}, "twice"},
        {{"--level", "1-1", "--heroes", "Kops:1", "--seed", "-3"}, "--seed"},
        {{"--level", "1-1", "--heroes", "Kops:1", "--speed", "2"}, "unknown argument"},
        {{"--level", "1-1", "--heroes",
          "Kops:1,Brutos:1,Izael:1,Lyra:1,Kops:1,Brutos:1,Izael:1,Lyra:1,Kops:1,"
          "Brutos:1,Izael:1,Lyra:1,Kops:1"},
         "at most"},
    };
    for (const Case& c : cases)
    {
        const Outcome outcome = Fight(c.arguments);
        EXPECT_EQ(outcome.code, HeadlessFight::kBadArguments) << c.reason;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
    }
}

} // namespace
} // namespace ostrel::testing
