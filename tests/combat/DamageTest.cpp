#include "CombatFixture.h"

#include "progression/GameConfig.h"

namespace ostrel::testing
{
namespace
{

using DamageResolution = CombatFixture;

std::int32_t Lost(const ASensibleEntity& entity)
{
    return entity.Hp() - entity.m_currentHp;
}

TEST_F(DamageResolution, ResistancesActAsPercentageAndFlatPartAboveTheFloor)
{
    const struct
    {
        const char* name;
        DamageType type;
        float armor;
        float magicResistance;
        std::int32_t raw;
        float penetration;
        float damageTakenMultiplier;
        std::int32_t expected;
    } cases[] = {
        {"no armour", DamageType::Physical, 0.0f, 0.0f, 100, 0.0f, 1.0f, 95},
        {"armour 100", DamageType::Physical, 100.0f, 0.0f, 1000, 0.0f, 1.0f, 710},
        {"armour 50", DamageType::Physical, 50.0f, 0.0f, 200, 0.0f, 1.0f, 124},
        {"huge armour hits the floor", DamageType::Physical, 100000.0f, 0.0f, 1000, 0.0f, 1.0f, 100},
        {"magic reads magic resistance", DamageType::Magical, 100.0f, 100.0f, 1000, 0.0f, 1.0f, 710},
        {"magic ignores armour", DamageType::Magical, 100.0f, 0.0f, 100, 0.0f, 1.0f, 95},
        {"true damage", DamageType::True, 500.0f, 500.0f, 100, 0.0f, 1.0f, 100},
        {"penetration halves the percentage", DamageType::Physical, 100.0f, 0.0f, 1000, 50.0f, 1.0f, 805},
        {"damage taken multiplier", DamageType::Physical, 0.0f, 0.0f, 100, 0.0f, 0.5f, 47},
    };
    ASensibleEntity& attacker = MakeEntity();
    for (const auto& c : cases)
    {
        ASensibleEntity& target = MakeEntity(100000, c.armor, c.magicResistance);
        target.m_damageTakenMultiplier = c.damageTakenMultiplier;
        Damage damage = MakeDamage(&attacker, c.raw, c.type);
        damage.penetration = c.penetration;
        target.TakeDamage(damage, 1);
        EXPECT_EQ(Lost(target), c.expected) << c.name;
    }
}

TEST_F(DamageResolution, TheFloorFollowsTheConfiguredReduction)
{
    GameConfig config;
    config.game.maxResistanceReduction = 0.5f;
    fight.ReadSettings(config);
    ASensibleEntity& target = MakeEntity(100000, 100000.0f);
    target.TakeDamage(MakeDamage(nullptr, 1000), 1);
    EXPECT_EQ(Lost(target), 500);
}

TEST_F(DamageResolution, PenetrationShareIsReported)
{
    ASensibleEntity& target = MakeEntity(100000, 100.0f);
    Damage damage = MakeDamage(nullptr, 1000);
    damage.penetration = 50.0f;
    std::int32_t penetrated = 0;
    EXPECT_EQ(target.CalculateDamageTaken(1000, damage, penetrated), 805);
    EXPECT_EQ(penetrated, 95);
}

TEST_F(DamageResolution, OnlyEnemyAttackersSixLevelsAboveHitHarder)
{
    const struct
    {
        CombatSide attackerSide;
        std::int32_t attackerLevel;
        std::int32_t expected;
    } cases[] = {
        {CombatSide::Enemy, 30, 150},
        {CombatSide::Enemy, 26, 130},
        {CombatSide::Enemy, 25, 100},
        {CombatSide::Player, 30, 100},
    };
    for (const auto& c : cases)
    {
        ASensibleEntity& attacker = MakeEntity(100, 0.0f, 0.0f, c.attackerSide);
        attacker.level = c.attackerLevel;
        ASensibleEntity& target = MakeEntity();
        target.level = 20;
        target.TakeDamage(MakeDamage(&attacker, 100, DamageType::True), 1);
        EXPECT_EQ(Lost(target), c.expected) << c.attackerLevel;
    }
}

TEST_F(DamageResolution, ShieldsAbsorbNewestFirstAndBreak)
{
    ShieldInfo older;
    older.identity = 1;
    ShieldInfo newer;
    newer.identity = 2;
    ASensibleEntity& target = MakeEntity();
    target.AddShield(std::make_shared<Shield>(nullptr, 50, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, older));
    target.AddShield(std::make_shared<Shield>(nullptr, 30, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, newer));
    std::vector<std::int32_t> absorbed;
    target.onShieldDamaged.Add([&](std::int32_t amount, float, float) { absorbed.push_back(amount); });

    target.TakeDamage(MakeDamage(nullptr, 100, DamageType::True), 1);
    EXPECT_EQ(Lost(target), 20);
    EXPECT_EQ(absorbed, std::vector<std::int32_t>{80});
    EXPECT_TRUE(target.m_allShields.empty());
}

TEST_F(DamageResolution, AnAbsorbedHitLosesNoHitPoints)
{
    ShieldInfo info;
    info.identity = 3;
    ShieldInfo::ShieldStatModification entry;
    entry.identity = 99;
    entry.stat = StatsModification::Stat::Armor;
    ASensibleEntity& target = MakeEntity();
    const auto modification = entry.MakeModification(25.0f);
    EXPECT_TRUE(modification->IsPermanent());
    target.AddShield(std::make_shared<Shield>(
        nullptr, 50, false, 0.0f, std::vector<std::shared_ptr<StatsModification>>{modification}, info));
    EXPECT_FLOAT_EQ(target.Armor(), 25.0f);
    int hpLost = 0;
    target.onHpLost.Add([&](std::int32_t, float, const Damage&) { ++hpLost; });

    target.TakeDamage(MakeDamage(nullptr, 30, DamageType::True), 1);
    EXPECT_EQ(Lost(target), 0);
    EXPECT_EQ(hpLost, 0);
    EXPECT_EQ(target.CurrentShield(), 20);

    // A weaker copy of the same shield changes nothing; a stronger one raises it in place.
    target.AddShield(std::make_shared<Shield>(nullptr, 10, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, info));
    EXPECT_EQ(target.CurrentShield(), 20);
    target.AddShield(std::make_shared<Shield>(nullptr, 60, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, info));
    EXPECT_EQ(target.m_allShields.size(), 1u);
    EXPECT_EQ(target.CurrentShield(), 60);

    target.TakeDamage(MakeDamage(nullptr, 60, DamageType::True), 1);
    EXPECT_TRUE(target.m_allShields.empty());
    EXPECT_FLOAT_EQ(target.Armor(), 0.0f) << "a broken shield takes its modifications along";
}

TEST_F(DamageResolution, ImmortalEntitiesKeepOneHitPoint)
{
    ASensibleEntity& target = MakeEntity(100);
    target.ReceiveBuff(std::make_shared<Buff>(BuffType::Immortality, 2.0f));
    int kills = 0;
    fight.onEntityKilled.Add([&](ASensibleEntity*) { ++kills; });
    target.TakeDamage(MakeDamage(nullptr, 500, DamageType::True), 1);
    EXPECT_EQ(target.m_currentHp, 1);
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(target.IsDead());
}

TEST_F(DamageResolution, ALethalHitInsideTheHitEventsKillsOnce)
{
    for (const bool fromHpLost : {false, true})
    {
        ASensibleEntity& attacker = MakeEntity();
        ASensibleEntity& target = MakeEntity(100);
        int kills = 0;
        int deaths = 0;
        int hpLost = 0;
        fight.onEntityKilled.Clear();
        fight.onEntityKilled.Add([&](ASensibleEntity*) { ++kills; });
        target.onDeath.Add([&](bool) { ++deaths; });
        target.onHpLost.Add([&](std::int32_t, float, const Damage&) { ++hpLost; });
        bool struck = false;
        auto strikeAgain = [&]
        {
            if (struck)
                return;
            struck = true;
            target.TakeDamage(MakeDamage(&attacker, 500, DamageType::True), 1);
        };
        if (fromHpLost)
            target.onHpLost.Add([&](std::int32_t, float, const Damage&) { strikeAgain(); });
        else
            target.onGotHit.Add([&](ASensibleEntity*, const PassiveCallback&) { strikeAgain(); });

        Damage hit = MakeDamage(&attacker, 150, DamageType::True);
        hit.triggerOnhit = true;
        target.TakeDamage(hit, 1);

        EXPECT_EQ(kills, 1) << fromHpLost;
        EXPECT_EQ(deaths, 1) << fromHpLost;
        EXPECT_EQ(hpLost, fromHpLost ? 2 : 1);
        EXPECT_EQ(target.m_currentHp, fromHpLost ? 100 - 150 - 500 : 100 - 500);
    }
}

TEST_F(DamageResolution, DeathCleansesAndReviveRestores)
{
    ASensibleEntity& attacker = MakeEntity();
    ASensibleEntity& target = MakeEntity(100);
    CrowdControlInfo root;
    target.AddCrowdControl(std::make_shared<CrowdControl2>(5.0f, root));
    target.AddStatModification(MakeModification(StatsModification::Stat::Armor, Sign::Positive,
                                                StatsModification::Type::Flat, 10.0f, 5));
    ASensibleEntity* killer = nullptr;
    fight.onEntityKilled.Add([&](ASensibleEntity* source) { killer = source; });

    target.TakeDamage(MakeDamage(&attacker, 1000, DamageType::True), 1);
    EXPECT_TRUE(target.IsDead());
    EXPECT_EQ(killer, &attacker);
    EXPECT_TRUE(target.m_allCrowdControl.empty());
    EXPECT_TRUE(target.m_allStatsModification.empty());

    // Dead entities take no damage, healing or shields.
    target.TakeDamage(MakeDamage(&attacker, 10, DamageType::True), 1);
    target.ReceiveHealing(Heal(nullptr, 50, false, 0.0f), true);
    EXPECT_EQ(target.m_currentHp, -900);

    std::vector<std::pair<std::int32_t, float>> healed;
    target.onHpHealed.Add([&](std::int32_t amount, float ratio, float)
                          { healed.emplace_back(amount, ratio); });
    target.Revive();
    EXPECT_FALSE(target.IsDead());
    EXPECT_EQ(target.m_currentHp, 100);
    ASSERT_EQ(healed.size(), 1u);
    EXPECT_EQ(healed[0].first, 100);
    EXPECT_FLOAT_EQ(healed[0].second, 1.0f);

    target.TakeDamage(MakeDamage(&attacker, 30, DamageType::True), 1);
    EXPECT_EQ(target.m_currentHp, 70);
    EXPECT_EQ(fight.random.DrawCount(), 0u) << "damage, shields and effects never draw from the fight stream";
}

TEST_F(DamageResolution, DelayedHitsLandOnTheScaledClock)
{
    ASensibleEntity& target = MakeEntity(100);
    target.TakeDamageDelayed(MakeDamage(nullptr, 10, DamageType::True), 0.5f);
    EXPECT_EQ(Lost(target), 0);
    RunSeconds(0.4f);
    EXPECT_EQ(Lost(target), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Lost(target), 10);
    target.TakeDamageDelayed(MakeDamage(nullptr, 10, DamageType::True), 0.0f);
    EXPECT_EQ(Lost(target), 20) << "no delay lands within the call";
}

TEST_F(DamageResolution, LeechHealsTheSourceAndHitSoundFollowsItsClass)
{
    ASensibleEntity& attacker = MakeEntity(100);
    attacker.m_currentHp = 10;
    attacker.classType = ClassType::Ranger;
    ASensibleEntity& target = MakeEntity();
    Damage damage = MakeDamage(&attacker, 100, DamageType::True);
    damage.leech = 0.5f;
    damage.triggerOnhit = true;
    target.TakeDamage(damage, 1);
    EXPECT_EQ(attacker.m_currentHp, 60);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"HitSoundRanger"});
}

TEST_F(DamageResolution, HealingIsCappedAndCountedForTheHealer)
{
    ASensibleEntity& healer = MakeEntity();
    ASensibleEntity& target = MakeEntity(100);
    int events = 0;
    target.onHpHealed.Add([&](std::int32_t, float, float) { ++events; });

    target.ReceiveHealing(Heal(&healer, 40, false, 0.0f), false);
    EXPECT_EQ(events, 0) << "a full entity raises nothing";
    EXPECT_FLOAT_EQ(healer.entityAnalytics->rawHealingDone, 40.0f);
    EXPECT_FLOAT_EQ(healer.entityAnalytics->healingDone, 0.0f);

    target.m_currentHp = 70;
    target.ReceiveHealing(Heal(&healer, 20, true, 2.0f), false);
    EXPECT_EQ(target.m_currentHp, 100);
    EXPECT_EQ(events, 1);
    EXPECT_FLOAT_EQ(healer.entityAnalytics->rawHealingDone, 80.0f);
    EXPECT_FLOAT_EQ(healer.entityAnalytics->healingDone, 30.0f);
    EXPECT_FLOAT_EQ(target.entityAnalytics->healingReceived, 30.0f);
}

using OverTime = CombatFixture;

TEST_F(OverTime, DamageTicksAtOnceThenEachPeriodAndEnds)
{
    ASensibleEntity& target = MakeEntity(1000);
    std::vector<double> tickTimes;
    target.onHpLost.Add([&](std::int32_t, float, const Damage&) { tickTimes.push_back(engine.time().time); });
    target.TakeDamageOverTime(MakeDamage(nullptr, 90, DamageType::True), 3.0f, 1.0f, 7, "", "");
    RunSeconds(4.0f);
    ASSERT_EQ(tickTimes.size(), 3u);
    EXPECT_NEAR(tickTimes[1] - tickTimes[0], 1.0, 0.02);
    EXPECT_NEAR(tickTimes[2] - tickTimes[1], 1.0, 0.02);
    EXPECT_EQ(Lost(target), 90);
    EXPECT_TRUE(target.m_dots.empty());
}

TEST_F(OverTime, ReapplyingRestartsTheTicksWithoutStacking)
{
    ASensibleEntity& target = MakeEntity(1000);
    target.TakeDamageOverTime(MakeDamage(nullptr, 90, DamageType::True), 3.0f, 1.0f, 7, "", "");
    RunSeconds(1.5f);
    EXPECT_EQ(Lost(target), 60);
    target.TakeDamageOverTime(MakeDamage(nullptr, 900, DamageType::True), 3.0f, 1.0f, 7, "", "");
    EXPECT_EQ(target.m_dots.size(), 1u);
    RunSeconds(5.0f);
    EXPECT_EQ(Lost(target), 60 + 90) << "three more ticks of the first damage";
}

TEST_F(OverTime, ARecordWithoutTicksDealsNothingButStillHits)
{
    ASensibleEntity& target = MakeEntity(1000);
    int gotHit = 0;
    target.onGotHit.Add([&](ASensibleEntity*, const PassiveCallback&) { ++gotHit; });
    Damage damage = MakeDamage(nullptr, 100, DamageType::True);
    damage.triggerOnhit = true;
    target.TakeDamageOverTime(damage, 1.0f, 2.0f, 8, "", "");
    RunSeconds(1.0f);
    EXPECT_EQ(Lost(target), 0);
    EXPECT_EQ(gotHit, 1);
    EXPECT_TRUE(target.m_dots.empty());
}

TEST_F(OverTime, HealingTicksThroughStasisAndReplacesItsIndex)
{
    ASensibleEntity& target = MakeEntity(1000);
    target.m_currentHp = 500;
    CrowdControlInfo stasis;
    stasis.type = CrowdControl2::Type::Stasis;
    target.AddCrowdControl(std::make_shared<CrowdControl2>(10.0f, stasis));

    target.ReceiveHealing(Heal(nullptr, 100, false, 0.0f), false);
    EXPECT_EQ(target.m_currentHp, 500) << "a direct heal stops at the stasis";
    target.ReceiveHealingOverTime(Heal(nullptr, 100, false, 0.0f), 3.0f, 1.0f, 9, "", "");
    target.ReceiveHealingOverTime(Heal(nullptr, 100, false, 0.0f), 3.0f, 1.0f, 9, "", "");
    EXPECT_EQ(target.m_dots.size(), 1u);
    RunSeconds(3.5f);
    EXPECT_EQ(target.m_currentHp, 599);
}

TEST_F(OverTime, ACleanseInsideATickKeepsTheWalkInBounds)
{
    ASensibleEntity& target = MakeEntity(100000);
    // Several heals over time behind several damages over time; each hit cleanses the damages.
    for (std::int32_t i = 0; i < 3; ++i)
        target.ReceiveHealingOverTime(Heal(nullptr, 30, false, 0.0f), 3.0f, 1.0f, 100 + i, "", "");
    for (std::int32_t i = 0; i < 3; ++i)
    {
        Damage damage = MakeDamage(nullptr, 30, DamageType::True);
        damage.triggerOnhit = true;
        target.TakeDamageOverTime(damage, 3.0f, 1.0f, 200 + i, "", "");
    }
    target.onGotHit.Add([&](ASensibleEntity*, const PassiveCallback&) { target.PurifyEffects(true); });
    RunSeconds(0.1f);
    EXPECT_EQ(target.m_dots.size(), 3u);
    for (const auto& dot : target.m_dots)
        EXPECT_EQ(dot->m_type, Dot::Type::Heal);
}

using FightStatistics = CombatFixture;

TEST_F(FightStatistics, DamageIsBookedForBothSides)
{
    ASensibleEntity& attacker = MakeEntity();
    ASensibleEntity& target = MakeEntity(1000, 0.0f, 12.0f);
    target.TakeDamage(MakeDamage(&attacker, 100, DamageType::Magical), 1);
    EXPECT_EQ(Lost(target), 80);
    EXPECT_FLOAT_EQ(attacker.entityAnalytics->damageDone, 80.0f);
    EXPECT_FLOAT_EQ(attacker.entityAnalytics->magicDamageDone, 80.0f);
    EXPECT_FLOAT_EQ(attacker.entityAnalytics->rawDamageDone, 100.0f);
    EXPECT_FLOAT_EQ(target.entityAnalytics->damageMitigated, 20.0f);
    EXPECT_FLOAT_EQ(target.entityAnalytics->magicDamageReceived, 80.0f);
}

TEST_F(FightStatistics, LevelGapIsBookedAndSummonsCountForTheirSummoner)
{
    ASensibleEntity& boss = MakeEntity(100, 0.0f, 0.0f, CombatSide::Enemy);
    boss.level = 27;
    ASensibleEntity& hero = MakeEntity();
    hero.level = 20;
    hero.TakeDamage(MakeDamage(&boss, 40, DamageType::True), 1);
    EXPECT_EQ(Lost(hero), 54);
    EXPECT_FLOAT_EQ(hero.entityAnalytics->totalDamageReceived, 54.0f);
    EXPECT_FLOAT_EQ(hero.entityAnalytics->damageReceivedByLevelDelta, 14.0f);

    ASensibleEntity& summon = MakeEntity();
    summon.entityAnalytics = hero.entityAnalytics;
    boss.TakeDamage(MakeDamage(&summon, 30, DamageType::True), 1);
    EXPECT_FLOAT_EQ(hero.entityAnalytics->damageDone, 30.0f);
}

TEST_F(FightStatistics, CriticalShareExcludesTheNonCriticalEquivalent)
{
    ASensibleEntity& attacker = MakeEntity();
    ASensibleEntity& target = MakeEntity();
    Damage damage = MakeDamage(&attacker, 100, DamageType::True);
    damage.criticalHit = true;
    damage.criticalDamage = 1.5f;
    target.TakeDamage(damage, 1);
    EXPECT_EQ(Lost(target), 150);
    EXPECT_FLOAT_EQ(attacker.entityAnalytics->damageDealtByCrit, 50.0f);
}

} // namespace
} // namespace ostrel::testing
