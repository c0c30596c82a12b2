#include "progression/rules/WorldsSO.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(WorldsSOTest, ReadsNameEnvironmentAndNamedLevels)
{
    WorldsSO world;
    CatalogReport report;
    ASSERT_TRUE(world.Init(R"({"name":"Forest","environmentID":3,"levelJsons":[)"
                           R"("{\"idEnemies\":[36]}","{\"itemRewardID\":\"Item:Ring_%0:1\"}","{}"]})",
                           "World1", report));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(world.name, "Forest");
    EXPECT_EQ(world.environmentID, FactionType::Olympus);
    ASSERT_EQ(world.levels.size(), 3u);
    EXPECT_EQ(world.levels[0].name, "Level0");
    EXPECT_EQ(world.levels[2].name, "Level2");
    EXPECT_EQ(world.levels[0].idEnemies, std::vector<HeroEnum::Heroes>{HeroEnum::Heroes::MonsterSlime});
    // A level text with some keys leaves the others of the new level at their defaults.
    EXPECT_TRUE(world.levels[0].allyBonusList.empty());
    EXPECT_EQ(world.levels[1].itemRewardID, "Item:Ring_%0:1");
    EXPECT_FALSE(world.levels[1].LockLevel());
}

TEST(WorldsSOTest, AbsentMembersKeepDefaultsAndExtraLevelsStay)
{
    WorldsSO world;
    CatalogReport report;
    ASSERT_TRUE(world.Init(R"({"levelJsons":["{}","{}","{}"]})", "World1", report));
    EXPECT_EQ(world.environmentID, FactionType::Quetzal);
    EXPECT_TRUE(world.name.empty());

    ASSERT_TRUE(world.Init(R"({"name":"Two","levelJsons":["{\"itemRewardID\":\"x\"}"]})", "World1", report));
    EXPECT_EQ(world.levels.size(), 3u);
    EXPECT_EQ(world.levels[0].itemRewardID, "x");
    EXPECT_TRUE(report.empty());
}

TEST(WorldsSOTest, RefusesBrokenWorldTexts)
{
    struct Case
    {
        const char* json;
        bool accepted;
        const char* reported;
    };
    const Case cases[] = {
        {"not json", false, "not a JSON object"},
        {R"({"levelJsons":"{}"})", false, "\"levelJsons\""},
        {R"({"levelJsons":[{}]})", false, "\"levelJsons\""},
        {R"({"environmentID":9,"levelJsons":[]})", true, "\"environmentID\""},
        {R"({"name":5})", true, "\"name\""},
        {R"({"levelJsons":["{broken"]})", true, "level 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        WorldsSO world;
        CatalogReport report;
        EXPECT_EQ(world.Init(c.json, "World7", report), c.accepted);
        EXPECT_TRUE(report.Contains(c.reported));
        EXPECT_EQ(world.environmentID, FactionType::Quetzal);
    }
}

} // namespace
} // namespace ostrel
