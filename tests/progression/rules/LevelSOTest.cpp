#include "progression/rules/LevelSO.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using Heroes = HeroEnum::Heroes;

LevelSO FullLevel()
{
    LevelSO level;
    level.Init();
    level.allyBonusList[2] = SpotBonus::ATK;
    level.allyBonusList[6] = SpotBonus::ENERGY;
    level.idEnemies[0] = Heroes::MonsterSlime;
    level.idEnemies[3] = Heroes::Psilo;
    level.enemyLevels[0] = 3;
    level.enemyLevels[3] = 12;
    level.itemRewardID = "Item:Sword_%0:1";
    level.SetLockLevel(true);
    return level;
}

TEST(LevelSOTest, WritesCompactJsonInFieldOrderAndReadsItBack)
{
    const LevelSO level = FullLevel();
    const std::string json = level.GetJsonData();
    EXPECT_EQ(
        json,
        R"({"allyBonusList":[0,0,1,0,0,0,4,0,0,0,0,0],"idEnemies":[36,0,0,13,0,0,0,0,0,0,0,0],)"
        R"("m_lockLevel":true,"enemyLevels":[3,0,0,12,0,0,0,0,0,0,0,0],"itemRewardID":"Item:Sword_%0:1"})");

    LevelSO copy;
    CatalogReport report;
    ASSERT_TRUE(copy.SetJsonData(json, "level", report));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(copy.allyBonusList, level.allyBonusList);
    EXPECT_EQ(copy.idEnemies, level.idEnemies);
    EXPECT_EQ(copy.enemyLevels, level.enemyLevels);
    EXPECT_EQ(copy.itemRewardID, level.itemRewardID);
    EXPECT_TRUE(copy.LockLevel());
    EXPECT_EQ(copy.GetJsonData(), json);
}

TEST(LevelSOTest, ReadingOverwritesOnlyThePresentKeys)
{
    LevelSO level = FullLevel();
    CatalogReport report;
    ASSERT_TRUE(
        level.SetJsonData(R"({"idEnemies":[38,0,0,0,0,0,0,0,0,0,0,0],"unknown":5})", "level", report));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(level.idEnemies[0], Heroes::MonsterWolf);
    EXPECT_EQ(level.idEnemies[3], Heroes::none);
    EXPECT_EQ(level.allyBonusList[2], SpotBonus::ATK);
    EXPECT_EQ(level.enemyLevels[3], 12);
    EXPECT_TRUE(level.LockLevel());
    EXPECT_EQ(level.itemRewardID, "Item:Sword_%0:1");
}

TEST(LevelSOTest, RefusesBadValuesKeyByKey)
{
    struct Case
    {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        {R"({"allyBonusList":[0,5]})", "allyBonusList"}, // no such bonus
        {R"({"idEnemies":[5]})", "idEnemies"},           // a gap in the numbering
        {R"({"idEnemies":"36"})", "idEnemies"},
        {R"({"enemyLevels":[1,2.5]})", "enemyLevels"},
        {R"({"enemyLevels":[99999999999]})", "enemyLevels"},
        {R"({"m_lockLevel":1})", "m_lockLevel"},
        {R"({"itemRewardID":7})", "itemRewardID"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        LevelSO level = FullLevel();
        const std::string before = level.GetJsonData();
        CatalogReport report;
        EXPECT_TRUE(level.SetJsonData(c.json, "World1 Level0", report));
        EXPECT_TRUE(report.Contains(std::string("\"") + c.key + "\""));
        EXPECT_TRUE(report.Contains("World1 Level0"));
        EXPECT_EQ(level.GetJsonData(), before);
    }

    LevelSO level = FullLevel();
    CatalogReport report;
    EXPECT_FALSE(level.SetJsonData("[1,2,3]", "level", report));
    EXPECT_FALSE(level.SetJsonData("{broken", "level", report));
    EXPECT_EQ(level.GetJsonData(), FullLevel().GetJsonData());
}

TEST(LevelSOTest, ShortListsAreReadButFailValidation)
{
    LevelSO level;
    CatalogReport report;
    ASSERT_TRUE(level.SetJsonData(R"({"allyBonusList":[0,0,0,0,0,0,0,0,0,0,0,0],"idEnemies":[36,0,0,0,0],)"
                                  R"("enemyLevels":[50,1,1,1,1,1,1,1,1,1,1,1]})",
                                  "level", report));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(level.idEnemies.size(), 5u);
    EXPECT_FALSE(level.Validate("World1 Level0", report));
    EXPECT_TRUE(report.Contains("\"idEnemies\" holds 5 entries"));
    EXPECT_EQ(report.messages().size(), 1u);
}

TEST(LevelSOTest, InitPadsToTwelveOnceAndResetKeepsLengths)
{
    LevelSO level;
    level.allyBonusList.assign(12, SpotBonus::DEF);
    level.idEnemies.assign(5, Heroes::MonsterToad);
    EXPECT_TRUE(level.Init());
    EXPECT_EQ(level.idEnemies.size(), 12u);
    EXPECT_EQ(level.idEnemies[4], Heroes::MonsterToad);
    EXPECT_EQ(level.idEnemies[5], Heroes::none);
    EXPECT_EQ(level.enemyLevels, std::vector<std::int32_t>(12, 0));
    EXPECT_FALSE(level.Init());

    level.idEnemies.push_back(Heroes::Kops);
    level.Reset();
    EXPECT_EQ(level.idEnemies, std::vector<Heroes>(13, Heroes::none));
    EXPECT_EQ(level.allyBonusList, std::vector<SpotBonus>(12, SpotBonus::None));
}

TEST(LevelSOTest, HeroNumbersMatchTheirIds)
{
    EXPECT_EQ(HeroEnum::Id(Heroes::MonsterWolf), "MonsterWolf");
    EXPECT_EQ(HeroEnum::FromId("Yola"), Heroes::Yola);
    EXPECT_EQ(static_cast<int>(*HeroEnum::FromId("Caduceus")), 30);
    EXPECT_FALSE(HeroEnum::FromId("Sahator"));
    EXPECT_FALSE(HeroEnum::IsNamed(32));
    EXPECT_TRUE(HeroEnum::IsNamed(0));
}

} // namespace
} // namespace ostrel
