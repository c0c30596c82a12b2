#include "CombatFixture.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <random>

namespace ostrel::testing
{
namespace
{

class SensibleEntitySetup : public CombatFixture
{
protected:
    SensibleEntitySetup()
    {
        CatalogCharacter slime;
        slime.id = "MonsterSlime";
        slime.classType = ClassType::Tank;
        slime.baseHealth = 100;
        slime.baseArmor = 10;
        slime.baseMagicResistance = 5;
        slime.dodgeChance = 7;
        slime.tenacity = 20.0f;
        catalog.records["MonsterSlime"] = slime;
        catalog.growth.levelUpHpPercentage = 0.1f;
        catalog.growth.levelUpStatPercentage = 0.05f;
    }
};

TEST_F(SensibleEntitySetup, EnemyHitPointsGrowWithEachFiftyLevels)
{
    const struct
    {
        CombatSide side;
        std::int32_t level;
        std::int32_t hp;
    } cases[] = {
        {CombatSide::Enemy, 1, 100},     {CombatSide::Enemy, 49, 580}, // (0.1 x 48 + 1) x 100
        {CombatSide::Enemy, 50, 1180},                                 // 590 x 2
        {CombatSide::Enemy, 100, 3270},                                // 1090 x 3
        {CombatSide::Player, 100, 1090},
    };
    for (const auto& c : cases)
    {
        ASensibleEntity& entity = MakeEntity();
        ASSERT_TRUE(entity.Setup("MonsterSlime", c.level, c.side));
        EXPECT_EQ(entity.Hp(), c.hp) << c.level;
        EXPECT_EQ(entity.m_currentHp, c.hp);
        EXPECT_EQ(entity.level, 1) << "only the living part stores the level";
    }
}

TEST_F(SensibleEntitySetup, CopiesCatalogStatsAndKeepsResistancesUnrounded)
{
    ASensibleEntity& entity = MakeEntity();
    Object* model = engine.CreateObject("model", &entity.GetObject());
    entity.modelTransform = model;
    ASSERT_TRUE(entity.Setup("MonsterSlime", 4, CombatSide::Enemy));
    EXPECT_FLOAT_EQ(entity.m_armor, 11.5f); // (0.05 x 3 + 1) x 10
    EXPECT_FLOAT_EQ(entity.m_magicalResistance, 5.75f);
    EXPECT_FLOAT_EQ(entity.m_dodgeChance, 7.0f);
    EXPECT_FLOAT_EQ(entity.m_tenacity, 20.0f);
    EXPECT_EQ(entity.classType, ClassType::Tank);
    EXPECT_EQ(entity.Facing(), -1.0f) << "enemies face left";
}

TEST_F(SensibleEntitySetup, UnknownIdIsRefusedWithoutChanges)
{
    LogCapture log;
    ASensibleEntity& entity = MakeEntity(321);
    EXPECT_FALSE(entity.Setup("Nobody", 1, CombatSide::Player));
    EXPECT_EQ(entity.Hp(), 321);
    EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(SensibleEntitySetup, DebugSetUpGrowsAuthoredStatsByLevel)
{
    ASensibleEntity& entity = MakeEntity(200, 10.0f, 4.0f);
    entity.id = "MonsterSlime";
    entity.level = 3;
    entity.m_hpGrowth = 15;
    entity.m_armorGrowth = 2;
    entity.m_magicalResistanceGrowth = 1;
    entity.SetupDebug(CombatSide::Enemy);
    EXPECT_EQ(entity.Hp(), 245);
    EXPECT_EQ(entity.m_currentHp, 245);
    EXPECT_FLOAT_EQ(entity.m_armor, 16.0f);
    EXPECT_FLOAT_EQ(entity.m_magicalResistance, 7.0f);
    EXPECT_EQ(entity.entitySide(), CombatSide::Enemy);
    EXPECT_EQ(entity.classType, ClassType::Tank);
}

TEST_F(CombatFixture, MultiplierModificationsAreTakenOfOne)
{
    ASensibleEntity& entity = MakeEntity();
    entity.AddStatModification(MakeModification(StatsModification::Stat::HealMultiplier, Sign::Positive,
                                                StatsModification::Type::Percentage, 20.0f, 1));
    EXPECT_FLOAT_EQ(entity.HealMultiplier(), 1.2f);
    entity.m_healMultiplier = 1.5f;
    EXPECT_FLOAT_EQ(entity.HealMultiplier(), 1.7f);
}

TEST_F(CombatFixture, HealthRatioOrdersAreStrictAndRankInSteps)
{
    std::vector<ASensibleEntity*> entities;
    for (int i = 0; i < 40; ++i)
    {
        // Ratios that differ by less than a step in pairs, and by whole steps across pairs.
        ASensibleEntity& entity = MakeEntity(100000);
        entity.m_currentHp = 50000 + (i / 2) * 10 + (i % 2) * 3;
        entities.push_back(&entity);
    }
    for (const auto* a : entities)
        for (const auto* b : entities)
            EXPECT_FALSE(ASensibleEntity::healthRatioComparer(*a, *b) &&
                         ASensibleEntity::healthRatioComparer(*b, *a));

    std::mt19937 shuffle(7);
    std::shuffle(entities.begin(), entities.end(), shuffle);
    std::sort(entities.begin(), entities.end(),
              [](const ASensibleEntity* a, const ASensibleEntity* b)
              { return ASensibleEntity::reverseHealthRatioComparer(*a, *b); });
    for (std::size_t i = 1; i < entities.size(); ++i)
        EXPECT_LE(entities[i - 1]->HpRatio() * 10000.0f - 1.0f, entities[i]->HpRatio() * 10000.0f);
    EXPECT_LE(entities.front()->m_currentHp, 50003);
}

TEST_F(CombatFixture, SettingDeadTwiceDiesOnce)
{
    ASensibleEntity& entity = MakeEntity();
    int deaths = 0;
    int fightDeaths = 0;
    entity.onDeath.Add([&](bool) { ++deaths; });
    fight.onEntityDeath.Add([&](ASensibleEntity&) { ++fightDeaths; });
    entity.SetCurrentEntityState(EntityState::Dead);
    entity.SetCurrentEntityState(EntityState::Dead);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(fightDeaths, 1);
}

TEST_F(CombatFixture, OnlyLivingEntitiesCountTheirEffectsDown)
{
    ASensibleEntity& alive = MakeEntity();
    ASensibleEntity& dead = MakeEntity();
    dead.SetCurrentEntityState(EntityState::Dead);
    for (ASensibleEntity* entity : {&alive, &dead})
        entity->AddStatModification(MakeModification(StatsModification::Stat::Armor, Sign::Positive,
                                                     StatsModification::Type::Flat, 5.0f, 1, 1.0f));
    RunSeconds(2.0f);
    EXPECT_TRUE(alive.m_allStatsModification.empty());
    ASSERT_EQ(dead.m_allStatsModification.size(), 1u);
    EXPECT_FLOAT_EQ(dead.m_allStatsModification.front()->currentDuration, 1.0f);
}

} // namespace
} // namespace ostrel::testing
