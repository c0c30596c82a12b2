#include "tests/combat/ShippedFight.h"

#include "engine/io/ContentFolder.h"

#include <fstream>

namespace ostrel::testing
{
namespace
{

// The heroes a new account owns before its first fight: the initial grants' characters, at the
// level a newly created hero has.
std::vector<HeadlessFight::HeroChoice> StarterHeroes()
{
    std::ifstream file(ContentFolder::Path() / "backend/server-rules.json");
    const auto rules = nlohmann::json::parse(file);
    std::vector<HeadlessFight::HeroChoice> heroes;
    for (const auto& grant : rules.at("initialAccount").at("grants"))
    {
        const std::string text = grant.get<std::string>();
        const std::string prefix = "Character:";
        if (text.rfind(prefix, 0) == 0)
            heroes.push_back({text.substr(prefix.size(), text.find(':', prefix.size()) - prefix.size()), 1});
    }
    return heroes;
}

TEST(WorldBalanceTest, TheStarterHeroesClearTheFirstWorld)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto heroes = StarterHeroes();
    ASSERT_FALSE(heroes.empty());
    for (std::uint64_t seed : {1u, 2u, 3u})
        for (std::int32_t level = 1; level <= 5; ++level)
        {
            const auto outcome = shipped.Fight(1, level, heroes, seed);
            EXPECT_EQ(outcome.summary["result"], "win") << "level 1-" << level << ", seed " << seed;
        }
}

TEST(WorldBalanceTest, TheSecondWorldNeedsLevelledHeroes)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto starters = StarterHeroes();
    EXPECT_EQ(shipped.Fight(2, 1, starters).summary["result"], "loss");

    std::vector<HeadlessFight::HeroChoice> levelled = starters;
    for (auto& hero : levelled)
        hero.level = 20;
    levelled.push_back({"Brutos", 20});
    levelled.push_back({"Lyra", 20});
    EXPECT_EQ(shipped.Fight(2, 1, levelled).summary["result"], "win");
}

TEST(WorldBalanceTest, TheStarterHeroesLoseEveryLaterWorldsLevels)
{
    ShippedFight shipped;
    ASSERT_TRUE(shipped.loaded);
    const auto starters = StarterHeroes();
    for (std::int32_t world = 2; world <= 3; ++world)
        for (std::int32_t level = 1; level <= 5; ++level)
            EXPECT_EQ(shipped.Fight(world, level, starters).summary["result"], "loss")
                << "level " << world << "-" << level;
}

} // namespace
} // namespace ostrel::testing
