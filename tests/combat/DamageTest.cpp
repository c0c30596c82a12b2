/*
 * Checks the arithmetic of a hit from raw damage to lost hit points, first on hand-built entities,
 * then with authored spell effects, then in whole campaign fights. The early suites call
 * TakeDamage, ReceiveHealing or their over-time forms and read hit points, event counts and
 * analytics afterwards. SpellValuesTest instead sends effects from the shared content through one
 * caster and one target, which its tests reshape before they measure. The last two tests run a
 * ShippedFight and look into it through a callback that gets the frame and the combat manager.
 * Expected numbers are exact and rely on fractions being dropped. Damage that ticks or waits lands
 * as RunSeconds advances the clock.
 */
#include "CombatFixture.h"
#include "LivingFixture.h"

#include "combat/CombatMath.h"
#include "combat/HeadlessFight.h"
#include "engine/io/Log.h"
#include "progression/GameConfig.h"
#include "tests/combat/ShippedFight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

using DamageResolution = CombatFixture;

// Measures from full hit points, so the result is the sum of hits only while the entity started
// full and was not healed. A lethal hit drives the current hit points below zero, and the
// overshoot counts as lost too.
std::int32_t Lost(const ASensibleEntity& entity)
{
    return entity.Hp() - entity.m_currentHp;
}

TEST_F(DamageResolution, ResistancesActAsPercentageAndFlatPartAboveTheFloor)
{
    // Physical and magical hits lose a percentage that grows with the resistance, then the
    // resistance itself as a flat amount. Armour 100 takes 19 % of 1000, leaving 810, then 100
    // more: 710. Armour 50 takes 13 % of 200, leaving 174, then 50: 124. Even zero resistance
    // costs 5 %. The huge armour would take everything, but a tenth of the raw damage gets
    // through.
    const struct
    {
        const char* name;
        DamageType type;
        float armor;
        float magicResistance;
        std::int32_t raw;
        // In percent, and applied to the percentage part alone: 50 turns the 19 % of armour 100
        // into 9.5 %, while the flat 100 stays, so 1000 becomes 905 and then 805.
        float penetration;
        // Scales what the resistances leave: 95 times 0.5 is 47.5, and the fraction is dropped to
        // give 47.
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
        // A fresh target per case keeps Lost() equal to this one hit. Its 100000 hit points keep
        // the largest case far from lethal.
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
    // The armour here would swallow the whole hit, so the result is purely the floor. A maximum
    // reduction of 0.5 lets half of the 1000 through, where the default setting lets a tenth
    // through. ReadSettings has to run before the hit for the new limit to count.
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
    // Receives the part of the result that is owed to penetration: the hit does 805 with it and
    // 710 without it, a difference of 95. Calling CalculateDamageTaken directly computes the
    // damage without dealing it.
    std::int32_t penetrated = 0;
    EXPECT_EQ(target.CalculateDamageTaken(1000, damage, penetrated), 805);
    EXPECT_EQ(penetrated, 95);
}

TEST_F(DamageResolution, OnlyEnemyAttackersSixLevelsAboveHitHarder)
{
    // From a gap of six levels on, an enemy's hit gains 5 % per level of the whole gap, not just
    // of the levels past the threshold. Against a level 20 target, level 30 gives 1 + 10 x 0.05 =
    // 1.5 and level 26 gives 1.3, while level 25, five above, gives nothing. The player-side row
    // has the same gap of ten and stays at 100.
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
        // True damage keeps resistances out of the result, so a change from 100 can come only from
        // the level rule.
        target.TakeDamage(MakeDamage(&attacker, 100, DamageType::True), 1);
        EXPECT_EQ(Lost(target), c.expected) << c.attackerLevel;
    }
}

TEST_F(DamageResolution, ShieldsAbsorbNewestFirstAndBreak)
{
    ShieldInfo older;
    // The identities must differ: a second shield with the same identity would be merged into the
    // first instead of standing beside it.
    older.identity = 1;
    ShieldInfo newer;
    newer.identity = 2;
    ASensibleEntity& target = MakeEntity();
    target.AddShield(std::make_shared<Shield>(nullptr, 50, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, older));
    target.AddShield(std::make_shared<Shield>(nullptr, 30, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, newer));
    std::vector<std::int32_t> absorbed;
    // The event reports the total of one hit, not one call per shield: 30 and 50 absorbed arrive
    // as a single 80, and the remaining 20 of the 100 reach the hit points.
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
    // A permanent modification has no duration of its own to run out, so its end is tied to the
    // shield that carries it, as the last check of this test shows.
    EXPECT_TRUE(modification->IsPermanent());
    target.AddShield(std::make_shared<Shield>(
        nullptr, 50, false, 0.0f, std::vector<std::shared_ptr<StatsModification>>{modification}, info));
    EXPECT_FLOAT_EQ(target.Armor(), 25.0f);
    int hpLost = 0;
    target.onHpLost.Add([&](std::int32_t, float, const Damage&) { ++hpLost; });

    target.TakeDamage(MakeDamage(nullptr, 30, DamageType::True), 1);
    EXPECT_EQ(Lost(target), 0);
    EXPECT_EQ(hpLost, 0);
    // The shield of 50 took the whole 30. This remaining 20, not the original 50, is what the
    // copies added next are compared with.
    EXPECT_EQ(target.CurrentShield(), 20);

    // A weaker copy of the same shield changes nothing; a stronger one raises it in place.
    target.AddShield(std::make_shared<Shield>(nullptr, 10, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, info));
    EXPECT_EQ(target.CurrentShield(), 20);
    // The match goes by identity, so 60 replaces the 20 left and the list still holds one shield.
    // This copy brings no modifications, yet the armour granted by the first one has to leave when
    // the shield breaks.
    target.AddShield(std::make_shared<Shield>(nullptr, 60, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, info));
    EXPECT_EQ(target.m_allShields.size(), 1u);
    EXPECT_EQ(target.CurrentShield(), 60);

    // Exactly the shield's remaining amount: a shield brought down to zero counts as broken and is
    // removed, without waiting for a larger hit.
    target.TakeDamage(MakeDamage(nullptr, 60, DamageType::True), 1);
    EXPECT_TRUE(target.m_allShields.empty());
    EXPECT_FLOAT_EQ(target.Armor(), 0.0f) << "a broken shield takes its modifications along";
}

TEST_F(DamageResolution, ImmortalEntitiesKeepOneHitPoint)
{
    ASensibleEntity& target = MakeEntity(100);
    // Immortality does not block the damage. It stops the loss at one hit point, so a hit of 500
    // on 100 leaves 1 and raises no kill.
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
    // Covers both moments at which a listener can strike back into a hit still being resolved. The
    // got-hit event comes before the hit points are taken, the hp-lost event after, and the two
    // leave different totals although the entity dies once in both.
    for (const bool fromHpLost : {false, true})
    {
        ASensibleEntity& attacker = MakeEntity();
        ASensibleEntity& target = MakeEntity(100);
        int kills = 0;
        int deaths = 0;
        int hpLost = 0;
        // The event belongs to the fight and outlives this pass of the loop. Without the clear,
        // the listener of the first pass would still hold a reference to that pass's `kills`,
        // which no longer exists.
        fight.onEntityKilled.Clear();
        fight.onEntityKilled.Add([&](ASensibleEntity*) { ++kills; });
        target.onDeath.Add([&](bool) { ++deaths; });
        target.onHpLost.Add([&](std::int32_t, float, const Damage&) { ++hpLost; });
        bool struck = false;
        auto strikeAgain = [&]
        {
            // Stops the recursion: the inner hit raises the hp-lost event as well, and without
            // this flag it would strike again from within itself.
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
        // The got-hit event is raised for hits that carry this flag, so without it the got-hit
        // pass would never strike a second time.
        hit.triggerOnhit = true;
        target.TakeDamage(hit, 1);

        EXPECT_EQ(kills, 1) << fromHpLost;
        EXPECT_EQ(deaths, 1) << fromHpLost;
        // From the got-hit event, the inner 500 kills first and the outer 150 then finds a dead
        // target and takes nothing: one loss, ending at -400. From the hp-lost event, the outer
        // 150 is already taken and death not yet settled, so the inner 500 lands too: two losses,
        // ending at -550.
        EXPECT_EQ(hpLost, fromHpLost ? 2 : 1);
        EXPECT_EQ(target.m_currentHp, fromHpLost ? 100 - 150 - 500 : 100 - 500);
    }
}

TEST_F(DamageResolution, DeathCleansesAndReviveRestores)
{
    ASensibleEntity& attacker = MakeEntity();
    ASensibleEntity& target = MakeEntity(100);
    CrowdControlInfo root;
    // One crowd control and one timed stat change, so that both lists have something to lose when
    // the target dies.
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
    // Still 100 - 1000: the overshoot is kept on the dead entity, and neither the further hit nor
    // the heal moves it.
    EXPECT_EQ(target.m_currentHp, -900);

    std::vector<std::pair<std::int32_t, float>> healed;
    target.onHpHealed.Add([&](std::int32_t amount, float ratio, float)
                          { healed.emplace_back(amount, ratio); });
    // The heal event reports 100, the hit points the entity ends up with, and a ratio of 1, not
    // the 1000 points between -900 and full.
    target.Revive();
    EXPECT_FALSE(target.IsDead());
    EXPECT_EQ(target.m_currentHp, 100);
    ASSERT_EQ(healed.size(), 1u);
    EXPECT_EQ(healed[0].first, 100);
    EXPECT_FLOAT_EQ(healed[0].second, 1.0f);

    // Shows that revival makes the entity hittable again, and not just full.
    target.TakeDamage(MakeDamage(&attacker, 30, DamageType::True), 1);
    EXPECT_EQ(target.m_currentHp, 70);
    EXPECT_EQ(fight.random.DrawCount(), 0u) << "damage, shields and effects never draw from the fight stream";
}

TEST_F(DamageResolution, DelayedHitsLandOnTheScaledClock)
{
    ASensibleEntity& target = MakeEntity(100);
    target.TakeDamageDelayed(MakeDamage(nullptr, 10, DamageType::True), 0.5f);
    EXPECT_EQ(Lost(target), 0);
    // The two runs stand on either side of the 0.5 s delay: nothing at 0.4 s, landed by 0.6 s. The
    // margin keeps the check clear of the exact frame on which the delay ends.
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
    // Low enough that the whole leech fits: half of the 100 dealt gives 50, so 10 becomes 60
    // without reaching the cap of 100.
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
    // The raw figure books what the heal was worth, the other figure what it restored. On a full
    // target the 40 counts as raw healing and as nothing done.
    EXPECT_FLOAT_EQ(healer.entityAnalytics->rawHealingDone, 40.0f);
    EXPECT_FLOAT_EQ(healer.entityAnalytics->healingDone, 0.0f);

    target.m_currentHp = 70;
    // A critical heal of 20 with multiplier 2 is worth 40, but the target lacks only 30. Raw
    // healing therefore grows from 40 to 80, while healing done and received grow by 30.
    target.ReceiveHealing(Heal(&healer, 20, true, 2.0f), false);
    EXPECT_EQ(target.m_currentHp, 100);
    EXPECT_EQ(events, 1);
    EXPECT_FLOAT_EQ(healer.entityAnalytics->rawHealingDone, 80.0f);
    EXPECT_FLOAT_EQ(healer.entityAnalytics->healingDone, 30.0f);
    EXPECT_FLOAT_EQ(target.entityAnalytics->healingReceived, 30.0f);
}

using OverTime = CombatFixture;

// The suite names in this part are aliases of one fixture type, so a change to CombatFixture
// reaches them all. Here 90 damage over 3 s with a period of 1 s makes three ticks of 30. The
// first comes at the start, not after a full period, so the last falls near 2 s and the record is
// gone well before the 4 s are over.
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
    // The record is found by its index, 7. The new application restarts the ticks but its 900 is
    // ignored: three more ticks of the first record's 30 give 90 on top of the two ticks already
    // taken.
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
    // A duration of 1 s holds no full period of 2 s, so there is no tick count to divide the 100
    // by. The record still ticks once, for zero, and that tick raises the got-hit event because
    // the damage carries the on-hit flag.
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

    // Sets the contrast for the heals over time below: the same target in the same stasis, which
    // lasts beyond the end of the test, refuses a direct heal.
    target.ReceiveHealing(Heal(nullptr, 100, false, 0.0f), false);
    EXPECT_EQ(target.m_currentHp, 500) << "a direct heal stops at the stasis";
    target.ReceiveHealingOverTime(Heal(nullptr, 100, false, 0.0f), 3.0f, 1.0f, 9, "", "");
    // The same index replaces the record instead of adding a second. One record of 100 over three
    // ticks gives 33 a tick with the fraction dropped, hence 99 in total, where two records would
    // have given 198.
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
    // The listener removes the damage records while the tick that raised it is still going through
    // the same list. The walk must therefore cope with a list that shrinks under it and still keep
    // the heals, which the cleanse leaves alone.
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
    // The 100 raw points split without a remainder between the two sides: 80 are booked as done
    // and received, and 20 as mitigated by the target's magic resistance.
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
    // Seven levels above gives 1 + 7 x 0.05 = 1.35, so 40 becomes 54. The 14 added by the gap are
    // booked apart and are also part of the 54 received.
    hero.TakeDamage(MakeDamage(&boss, 40, DamageType::True), 1);
    EXPECT_EQ(Lost(hero), 54);
    EXPECT_FLOAT_EQ(hero.entityAnalytics->totalDamageReceived, 54.0f);
    EXPECT_FLOAT_EQ(hero.entityAnalytics->damageReceivedByLevelDelta, 14.0f);

    ASensibleEntity& summon = MakeEntity();
    // The summon shares its summoner's analytics object, so its hits land in the hero's totals
    // without any lookup of who summoned it.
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
    // Only the surplus counts as critical damage: the hit does 150, the same hit without a
    // critical would do 100, and the difference of 50 is booked.
    EXPECT_FLOAT_EQ(attacker.entityAnalytics->damageDealtByCrit, 50.0f);
}

// The numbers the sample spells are authored with: every scaled value rule, each damage type,
// the extra value of a damage and its hit flags, over-time records, landing through the real
// effect code on a small scene; then, in campaign fights, an enemy hero far above the squad and
// the attack riders of the summoners' spells.

class SpellValuesTest : public LivingFixture
{
public:
    using LivingFixture::Make;

    // Starts from a caster without attack damage or critical chance, so a value that depends on
    // them reads zero until a test sets them. The caster and target stand at the same place, which
    // makes the distance between them zero by default.
    SpellValuesTest()
        : caster(Make("caster", CombatSide::Player, 0.0f)), target(Make("target", CombatSide::Enemy, 0.0f))
    {
        fight.sounds = &sounds;
        caster.m_attackDamage = 0;
        caster.m_criticalChance = 0.0f;
        // A critical roll, should one come up, changes nothing unless a test asks for it.
        caster.m_criticalDamage = 1.0f;
    }

    template <typename T>
    const T& Asset(const char* id)
    {
        // The cast yields null both for an unknown id and for an effect of another type. Throwing
        // makes the running test fail with the id in its message, where a plain dereference would
        // crash the whole run.
        const auto* effect = dynamic_cast<const T*>(SharedContentWithFixtures().FindEffect(id));
        if (!effect)
            throw std::runtime_error(std::string("no such effect: ") + id);
        return *effect;
    }

    // The main scaled value of a damage, heal or shield effect.
    const SpellInfo::Scaling& MainValue(const char* id)
    {
        // A null result from FindEffect needs no check of its own: casting null gives null, so it
        // passes the three branches and ends at the throw.
        const EffectInfo* effect = SharedContentWithFixtures().FindEffect(id);
        if (const auto* damage = dynamic_cast<const DamageInfo*>(effect))
            return damage->valueScaling;
        if (const auto* heal = dynamic_cast<const HealInfo*>(effect))
            return heal->valueScaling;
        if (const auto* shield = dynamic_cast<const ShieldInfo*>(effect))
            return shield->valueScaling;
        throw std::runtime_error(std::string("no damage, heal or shield named ") + id);
    }

    // Hit points `entity` loses to `damage` from the caster, after `seconds` of fight time.
    std::int32_t LossTo(ASensibleEntity& entity, const DamageInfo& damage, float seconds = 0.0f,
                        bool isActive = false)
    {
        // The difference covers whatever happened to the entity in that time, including ticks of
        // records applied earlier and heals. With `seconds` at zero no time passes, so damage that
        // waits or ticks is not in the result yet.
        const std::int32_t before = entity.m_currentHp;
        caster.ApplyDamage(entity, damage, isActive, 0, 0, nullptr);
        if (seconds > 0.0f)
            RunSeconds(seconds);
        return before - entity.m_currentHp;
    }

    LogCapture quiet;
    RecordingSounds sounds;
    // References to entities built by Make in the constructor. They are public because scene
    // functions reach them through a plain SpellValuesTest reference, and C++ would refuse a
    // protected member accessed that way from the class TEST_F derives.
    ALivingEntity& caster;
    ALivingEntity& target;
};

// Each scaling rule, on a fixture value, evaluated for a caster and target with known stats. Rank
// values follow the caster's level (active rank 1 from level 21); conditions add to the
// multiplier, per hit made before, per stack of a mark, per unit of distance or per dead enemy;
// ratio clamps bound the multiplier, flat clamps the result.
TEST_F(SpellValuesTest, EachScalingRuleGivesItsValue)
{
    struct Case
    {
        const char* effect;
        const char* what;
        std::int32_t level = 1;
        bool isActive = true;
        std::int32_t hitCount = 0;
        std::int32_t markCount = 0;
        // Runs after the shared reset and before the value is computed, so it has the last word on
        // the stats and positions of its case.
        std::function<void(SpellValuesTest&)> scene;
        float expected = 0.0f;
    };
    const auto stats = [](std::int32_t attackDamage, std::int32_t abilityPower)
    {
        // Captures by copy, because the returned function runs long after the factory's parameters
        // are gone.
        return [=](SpellValuesTest& t)
        {
            t.caster.m_attackDamage = attackDamage;
            t.caster.m_abilityPower = abilityPower;
        };
    };
    const auto casterHp = [](std::int32_t hp, std::int32_t current)
    {
        // Takes maximum and current hit points separately, so a case can show which of the two a
        // rule reads: 2000 and 100 give a shield of 200 from 10 % of the maximum, where the
        // current value would give 10.
        return [=](SpellValuesTest& t)
        {
            t.caster.m_hp = hp;
            t.caster.m_currentHp = current;
        };
    };
    const auto targetHp = [](std::int32_t hp, std::int32_t current)
    {
        return [=](SpellValuesTest& t)
        {
            t.target.m_hp = hp;
            t.target.m_currentHp = current;
        };
    };
    const auto apart = [](float distance, std::int32_t attackDamage)
    {
        return [=](SpellValuesTest& t)
        {
            t.caster.m_attackDamage = attackDamage;
            // The direction (0.6, 0.8) has length one, so the target ends up exactly `distance`
            // away: 5 puts it at (3, 4). Using both axes catches a rule that looks at x alone.
            t.target.GetObject().transform().SetPosition(Vec3(0.6f * distance, 0.8f * distance, 0.0f));
        };
    };
    const auto fallen = [](int enemies, int allies)
    {
        // Adds entities to the scene and marks them dead directly, without a killing hit. They
        // stay in the manager's lists until the loop below takes them out.
        return [=](SpellValuesTest& t)
        {
            t.caster.m_abilityPower = 100;
            for (int i = 0; i < enemies; ++i)
                t.Make("fallen enemy", CombatSide::Enemy, 5.0f).SetCurrentEntityState(EntityState::Dead);
            for (int i = 0; i < allies; ++i)
                t.Make("fallen ally", CombatSide::Player, -5.0f).SetCurrentEntityState(EntityState::Dead);
        };
    };
    // Clamps on the ratio act before the stat is multiplied in, flat clamps after. The rising
    // value after four hits has a share of 0.6 + 4 x 0.25 = 1.6, held at 1.5, hence 40 + 150 =
    // 190. The capped value takes 8 % of 4000, which is 320, and is then held at 150. Marks add to
    // the share: 3 % + 3 x 1 % of 1000 gives 60. The rank-scaled ten gains 5 per rank, so rank 7
    // gives 10 + 35 = 45.
    const Case cases[] = {
        {"E.FixtureValue.Base", "None: the base value", 1, false, 0, 0, stats(0, 0), 30.0f},
        {"E.FixtureValue.AbilityPowerHeal", "AbilityPower: 80 %", 1, false, 0, 0, stats(0, 100), 80.0f},
        {"E.FixtureValue.HpShield", "Hp: 10 % of the caster's maximum", 1, true, 0, 0, casterHp(2000, 100),
         200.0f},
        {"E.FixtureValue.TargetArmor", "TargetArmor: 24 + the target's armour", 1, false, 0, 0,
         [](SpellValuesTest& t) { t.target.m_armor = 50.0f; }, 74.0f},
        {"E.FixtureValue.TargetCurrentHpCapped", "TargetCurrentHp: 8 %", 1, false, 0, 0, targetHp(5000, 1000),
         80.0f},
        {"E.FixtureValue.TargetCurrentHpCapped", "Flat maximum", 1, false, 0, 0, targetHp(5000, 4000),
         150.0f},
        {"E.FixtureValue.TargetHpPerMark", "TargetHp: 3 % of the target's maximum", 1, false, 0, 0,
         targetHp(1000, 10), 30.0f},
        {"E.FixtureValue.TargetHpPerMark", "MarkCount: 1 % more per stack", 1, false, 0, 3,
         targetHp(1000, 10), 60.0f},
        // 20 + rank share of attack damage, 20 % less per enemy hit before, never below a 60 %
        // share.
        {"E.FixtureValue.FallingPerHit", "AttackDamage rank 0", 1, true, 0, 0, stats(100, 0), 120.0f},
        {"E.FixtureValue.FallingPerHit", "AttackDamage rank 1", 21, true, 0, 0, stats(100, 0), 130.0f},
        {"E.FixtureValue.FallingPerHit", "HitCount: second enemy", 1, true, 1, 0, stats(100, 0), 100.0f},
        {"E.FixtureValue.FallingPerHit", "Ratio minimum reached", 1, true, 2, 0, stats(100, 0), 80.0f},
        {"E.FixtureValue.FallingPerHit", "Ratio minimum holds", 1, true, 5, 0, stats(100, 0), 80.0f},
        // 40 + rank share of ability power, 25 % more per enemy hit before, never above a 150 %
        // share.
        {"E.FixtureValue.RisingPerHit", "AbilityPower rank 0", 1, true, 0, 0, stats(0, 100), 100.0f},
        {"E.FixtureValue.RisingPerHit", "HitCount: third enemy", 1, true, 2, 0, stats(0, 100), 150.0f},
        {"E.FixtureValue.RisingPerHit", "Ratio maximum", 1, true, 4, 0, stats(0, 100), 190.0f},
        // 5 % of the caster's current hit points, at least 20 and at most 200.
        {"E.FixtureValue.CurrentHpClamped", "CurrentHp", 1, false, 0, 0, casterHp(10000, 1000), 50.0f},
        {"E.FixtureValue.CurrentHpClamped", "Flat minimum", 1, false, 0, 0, casterHp(10000, 200), 20.0f},
        {"E.FixtureValue.CurrentHpClamped", "Flat maximum", 1, false, 0, 0, casterHp(10000, 8000), 200.0f},
        // The rank share of attack damage, 10 % more per unit between the caster and the target.
        {"E.FixtureValue.ByDistance", "DistanceMultiplier: next to him", 1, true, 0, 0, apart(0.0f, 100),
         150.0f},
        {"E.FixtureValue.ByDistance", "DistanceMultiplier: five units away", 1, true, 0, 0, apart(5.0f, 100),
         200.0f},
        // 60 % of ability power and 20 % more per dead enemy; dead allies do not count.
        {"E.FixtureValue.PerDeadEnemy", "DeadCount: nobody dead", 1, true, 0, 0, fallen(0, 0), 60.0f},
        {"E.FixtureValue.PerDeadEnemy", "DeadCount: two enemies", 1, true, 0, 0, fallen(2, 1), 100.0f},
        {"E.FixtureValue.RankScaledTen", "rank-scaled None at rank 0", 20, true, 0, 0, stats(0, 0), 10.0f},
        {"E.FixtureValue.RankScaledTen", "rank-scaled None at rank 1", 21, true, 0, 0, stats(0, 0), 15.0f},
        {"E.FixtureValue.RankScaledTen", "rank-scaled None at rank 7", 400, true, 0, 0, stats(0, 0), 45.0f},
        {"E.FixtureValue.RankScaledTen", "passive rank 0 at level 21", 21, false, 0, 0, stats(0, 0), 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.effect) + ", " + c.what);
        SpellValuesTest& self = *this;
        // The cases share one caster and one target, so what earlier scenes changed is put back
        // here. Attack damage, ability power and the caster's armour are not, so a new case has to
        // set those itself if its value reads them.
        caster.level = c.level;
        caster.m_hp = caster.m_currentHp = 1000;
        target.m_hp = target.m_currentHp = 1000;
        target.m_armor = 0.0f;
        target.GetObject().transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
        c.scene(self);
        EXPECT_FLOAT_EQ(
            caster.ComputeValue(MainValue(c.effect), c.isActive, c.hitCount, &target, c.markCount),
            c.expected);
        // Takes the dead of this case out of both lists, or they would be counted by the next
        // value that scales with dead enemies. The null check comes first because a Ref may no
        // longer lead to an entity.
        for (auto* list : {&manager->playerEntities, &manager->enemyEntities})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [](const Ref<ASensibleEntity>& entity)
                                       { return entity.Get() && entity.Get()->IsDead(); }),
                        list->end());
    }
}

// One cleave reaching four enemies: each hit counts the enemies hit before it, so the second
// takes 20 % of Kops's attack damage less than the first, and from the third on the 60 % floor
// holds (120, 100, 80, 80 physical against no armour: 114, 95, 76, 76).
TEST_F(SpellValuesTest, TheCleaveHitsEachNextEnemyForLessDownToItsFloor)
{
    caster.m_attackDamage = 100;
    std::vector<ALivingEntity*> enemies{&target};
    for (float x : {1.0f, 1.5f, 2.0f})
        enemies.push_back(&Make("enemy", CombatSide::Enemy, x));
    const SpellInfo& cleave =
        DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&Asset<DamageInfo>("E.Kops.CleaveDamage")});
    EntityList targets;
    // The order of this list decides who counts as first, second and so on, and the losses are
    // read back in the same order. Swapping entries changes which enemy takes the 114.
    for (ALivingEntity* enemy : enemies)
        targets.emplace_back(enemy);
    caster.ExecuteSpellAOE(cleave, targets, &caster, 0, nullptr);
    std::vector<std::int32_t> losses;
    // Read straight after the cast with no time run, so the whole cleave has to land within the
    // call.
    for (const ALivingEntity* enemy : enemies)
        losses.push_back(enemy->m_hp - enemy->m_currentHp);
    EXPECT_EQ(losses, (std::vector<std::int32_t>{114, 95, 76, 76}));
}

// The type of a damage picks the resistance it meets: physical hits lose to armour,
// magical ones to magic resistance, true damage to neither. 100 of a resistance takes about
// 19 % off, then its 100 points flat; 0 of it takes 5 %.
TEST_F(SpellValuesTest, EachDamageTypeMeetsItsOwnResistance)
{
    // Both stats are set because the physical and the magical hit draw on different ones. With
    // 1000 each, the raw hits are large enough to show the percentage and the flat part apart.
    caster.m_attackDamage = 1000;
    caster.m_abilityPower = 1000;
    ALivingEntity& armoured = Make("armoured", CombatSide::Enemy, 1.0f, 100000);
    armoured.m_armor = 100.0f;
    ALivingEntity& warded = Make("warded", CombatSide::Enemy, 1.0f, 100000);
    warded.m_magicalResistance = 100.0f;
    struct Case
    {
        const char* effect; // 1000 physical, 900 magical, 600 true
        std::int32_t armouredLoss;
        std::int32_t wardedLoss;
    };
    // The magical 900 loses 5 % against the armoured enemy, giving 855, and 19 % plus 100 against
    // the warded one, giving 629. The physical 1000 does the reverse with 710 and 950, and the
    // true 600 is the same for both.
    for (const Case c :
         {Case{"E.FixtureValue.PhysicalHit", 710, 950}, Case{"E.FixtureValue.MagicalHit", 855, 629},
          Case{"E.FixtureValue.TrueHit", 600, 600}})
    {
        SCOPED_TRACE(c.effect);
        const auto& damage = Asset<DamageInfo>(c.effect);
        EXPECT_EQ(LossTo(armoured, damage, 0.5f), c.armouredLoss);
        EXPECT_EQ(LossTo(warded, damage, 0.5f), c.wardedLoss);
    }
}

// What a sample damage's extra value does. Izael's piercing shot adds 20 to the penetration of
// its magical hit (1000 against 100 magic resistance: 748 instead of 710); Damian's cut lands
// 0.3 s after it is dealt; a damage without an extra value (Izael's arrow) lands at once and
// heals nobody.
TEST_F(SpellValuesTest, ExtraValuesOfTheSampleDamage)
{
    target.m_hp = target.m_currentHp = 100000;
    target.m_magicalResistance = 100.0f;
    caster.m_abilityPower = 1600; // 40 + 60 % of it: 1000
    // Penetration of 20 takes a fifth off the 19 %, leaving 15.2 %: 1000 becomes 848, and the flat
    // 100 makes it 748. The effect is applied as an active one here, unlike the other damages of
    // this test.
    EXPECT_EQ(LossTo(target, Asset<DamageInfo>("E.Izael.PiercingDamage"), 0.0f, true), 748);

    caster.m_attackDamage = 100;
    // Pinned to a known value, so that a leech or life steal on the arrow would show as a rise
    // above 500.
    caster.m_currentHp = 500;
    EXPECT_EQ(LossTo(target, Asset<DamageInfo>("E.Izael.ArrowDamage")), 95);
    EXPECT_EQ(caster.m_currentHp, 500);

    const auto& cut = Asset<DamageInfo>("E.Damian.DelayedCut");
    EXPECT_EQ(LossTo(target, cut), 0);
    // Taken after the cut was applied and found to do nothing yet, so the 60 measured below belong
    // to the cut and not to the two hits before it.
    const std::int32_t before = target.m_currentHp;
    RunSeconds(0.25f);
    EXPECT_EQ(target.m_currentHp, before) << "the cut waits 0.3 s";
    RunSeconds(0.1f);
    EXPECT_EQ(target.m_currentHp, before - 60);
}

// A blow that adds 30 to its caster's critical chance: from a caster who never crits, it crits
// exactly when the roll is 30 or less, for double damage (24 physical: 22, or 45).
TEST_F(SpellValuesTest, AnExtraCriticalChanceCritsOnItsShareOfRolls)
{
    caster.m_criticalDamage = 2.0f;
    const auto& blow = Asset<DamageInfo>("E.FixtureValue.KeenBlow");
    int critical = 0;
    for (int i = 0; i < 60; ++i)
    {
        // Copying the generator lets the test see the next roll without using it up. This works
        // only while the critical roll is the first number the blow draws: another draw ahead of
        // it would shift the prediction.
        Random probe = fight.random;
        const bool expected = probe.Float0to100Inclusive() <= 30.0f;
        critical += expected ? 1 : 0;
        // A plain blow is 24 x 0.95 = 22.8, cut to 22; a critical one is 48 x 0.95 = 45.6, cut to
        // 45. The fraction is dropped after the doubling, which is why the second is not 44.
        EXPECT_EQ(LossTo(target, blow), expected ? 45 : 22);
        target.m_currentHp = target.m_hp;
    }
    // At 30 % about 18 of the 60 blows should crit. The wide bounds mainly make sure that both
    // outcomes were really seen, since the check in the loop would also pass with rolls all on one
    // side.
    EXPECT_GT(critical, 5);
    EXPECT_LT(critical, 35);
}

// A burn and a poison that share one over-time record (index 91): a second application, of
// either, restarts its three ticks instead of adding a record, and the ticks keep the first one's
// damage (60 physical: 19 a tick).
TEST_F(SpellValuesTest, OverTimeDamageSharingAnIndexRefreshesOneRecord)
{
    caster.m_attackDamage = 100;
    target.m_hp = target.m_currentHp = 10000;
    const auto& scorch = Asset<DamageInfo>("E.FixtureValue.SharedBurn");
    const auto& poison = Asset<DamageInfo>("E.FixtureValue.SharedPoison");
    // Two ticks fall within 1.5 s, at the start and after one second. Each is a third of 60, less
    // 5 % for zero armour: 19.
    EXPECT_EQ(LossTo(target, scorch, 1.5f), 2 * 19);
    // Neither call runs any time, so both restart the record before another tick can fall. What
    // follows is a single set of three ticks, which makes five together with the first two.
    LossTo(target, poison);
    LossTo(target, scorch);
    EXPECT_EQ(target.m_dots.size(), 1u);
    RunSeconds(5.0f);
    EXPECT_EQ(target.m_currentHp, 10000 - 5 * 19);
    EXPECT_TRUE(target.m_dots.empty());
}

// The hit flags of the sample damage. Izael's arrow is an on-hit: the one it hits gets its
// got-hit event and the ranger's hit sound plays; Psilo's bolt is neither. Zhang's twin strike
// never crits and never steals life, where the arrow from the same sure-critical, life-stealing
// caster does both. Sahator's spirit lash tells the fight display to show no number.
TEST_F(SpellValuesTest, HitFlagsOfTheSampleDamage)
{
    caster.classType = ClassType::Ranger;
    caster.m_attackDamage = 100;
    caster.m_abilityPower = 100;
    target.m_hp = target.m_currentHp = 100000;
    int gotHit = 0;
    // Adds one only if the hit names this caster as its source, so the count also checks who is
    // reported to the listener.
    target.onGotHit.Add([&](ASensibleEntity* source, const PassiveCallback&)
                        { gotHit += source == &caster; });
    std::vector<bool> indicatorOff;
    target.onHpLost.Add([&](std::int32_t, float, const Damage& damage)
                        { indicatorOff.push_back(damage.disableIndicator); });

    LossTo(target, Asset<DamageInfo>("E.Izael.ArrowDamage"));
    EXPECT_EQ(gotHit, 1);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"HitSoundRanger"});
    LossTo(target, Asset<DamageInfo>("E.Psilo.BoltDamage"));
    EXPECT_EQ(gotHit, 1);
    EXPECT_EQ(sounds.played.size(), 1u);

    // A sure critical and half of the damage as life steal: if the twin strike allowed either, it
    // would show at once in its damage or in the caster's hit points.
    caster.m_criticalChance = 100.0f;
    caster.m_criticalDamage = 2.0f;
    caster.m_lifeStealPercentage = 50.0f;
    caster.m_currentHp = 100;
    // Comparing the draw count shows that no roll is made at all, which is stricter than seeing no
    // critical. A roll made and thrown away would shift the random stream for the rest of a fight.
    const std::uint64_t draws = fight.random.DrawCount();
    EXPECT_EQ(LossTo(target, Asset<DamageInfo>("E.Zhang.TwinStrike")), 104); // 110 % of 100, armour 0
    EXPECT_EQ(fight.random.DrawCount(), draws) << "no critical roll";
    EXPECT_EQ(caster.m_currentHp, 100);
    // The same caster with the arrow: 100 doubled is 200, less 5 % is 190, and half of that, 95,
    // comes back as life steal.
    EXPECT_EQ(LossTo(target, Asset<DamageInfo>("E.Izael.ArrowDamage")), 190);
    EXPECT_EQ(caster.m_currentHp, 100 + 95);

    // The listener has recorded the earlier hits as well, so the list is emptied to leave just the
    // two compared here.
    indicatorOff.clear();
    LossTo(target, Asset<DamageInfo>("E.Sahator.SpiritLash"));
    LossTo(target, Asset<DamageInfo>("E.Izael.ArrowDamage"));
    EXPECT_EQ(indicatorOff, (std::vector<bool>{true, false}));
}

// A damage over time shorter than its period has no tick to share its damage over: it ticks
// once at once, for nothing, still counting as a hit, and is gone.
TEST_F(SpellValuesTest, ADotShorterThanItsPeriodTicksOnceForNothing)
{
    int gotHit = 0;
    target.onGotHit.Add([&](ASensibleEntity*, const PassiveCallback&) { ++gotHit; });
    // Two seconds is ample for a late tick to appear, so the zero loss and the single got-hit
    // event hold for the record's whole life.
    EXPECT_EQ(LossTo(target, Asset<DamageInfo>("E.FixtureValue.BriefDot"), 2.0f), 0);
    EXPECT_EQ(gotHit, 1);
    EXPECT_TRUE(target.m_dots.empty());
}

// A heal over time of 100 in three ticks heals 33 on each, the first on the next frame.
TEST_F(SpellValuesTest, AHealOverTimeSharesItsHealOverItsTicks)
{
    target.m_currentHp = 500;
    std::vector<std::int32_t> heals;
    target.onHpHealed.Add([&](std::int32_t amount, float, float) { heals.push_back(amount); });
    caster.ApplyHeal(target, Asset<HealInfo>("E.FixtureValue.HealOverTime"), false, 0, 0);
    // Long enough for the first tick and far too short for a second one, which separates a tick at
    // the start from one after a full period.
    RunSeconds(0.1f);
    EXPECT_EQ(heals, std::vector<std::int32_t>{33});
    RunSeconds(3.5f);
    EXPECT_EQ(heals, (std::vector<std::int32_t>{33, 33, 33}));
    // Three times 33 is 99: the point lost to rounding is not made up on the last tick.
    EXPECT_EQ(target.m_currentHp, 599);
    EXPECT_TRUE(target.m_dots.empty());
}

// A level that sets Psilo, level 35, against the squad: fought by three sturdy level-1 fighters
// he is 34 levels above them, so every one of his hits lands 1 + 0.05 x 34 = 2.7 times what it
// would do otherwise; and, like any enemy hero, he casts his active spell on his own.
TEST(SpellValuesCampaignTest, AnEnemyHeroFarAboveTheSquadHitsHarderAndCastsOnItsOwn)
{
    ShippedFight shipped{
        {.withFixtures = true, .editTitleData = OneLevelCampaign({{HeroEnum::Heroes::Psilo, 35}})}};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    ASensibleEntity* psilo = nullptr;
    std::int32_t hits = 0;
    std::int32_t raised = 0;
    const auto watch = [&](std::uint64_t frame, const ACombatManager& manager)
    {
        // The listeners are attached once, on the first frame. Attaching them on later frames too
        // would count each hit several times.
        if (frame != 0)
            return;
        for (const Ref<ASensibleEntity>& enemy : manager.enemyEntities)
            if (enemy.Get() && enemy.Get()->id == "Psilo")
                psilo = enemy.Get();
        // A failed ASSERT in here leaves this function, not the test. The test still fails, and
        // with no listeners attached the hit count below stays at zero.
        ASSERT_NE(psilo, nullptr);
        EXPECT_EQ(psilo->level, 35);
        for (const Ref<ASensibleEntity>& ally : manager.playerEntities)
        {
            ASensibleEntity* hero = ally.Get();
            ASSERT_NE(hero, nullptr);
            // The hero is captured by copy because the loop variable is gone by the time a hit
            // lands. The counters and `psilo` are captured by reference, which holds because the
            // fight ends before they go out of scope.
            hero->onHpLost.Add(
                [&, hero](std::int32_t done, float, const Damage& damage)
                {
                    if (damage.damageSource.Get() != psilo)
                        return;
                    // The expected factor of 2.7 is right for level 1 alone, and a shield would
                    // absorb part of the hit and make `done` smaller than the formula says.
                    ASSERT_EQ(hero->level, 1);
                    ASSERT_EQ(hero->CurrentShield(), 0);
                    const std::int32_t raw = damage.CalculateRoughDamage();
                    std::int32_t penetrated = 0;
                    // Recomputes what the hit would do without the level gap: the result after
                    // resistances, but at least a tenth of the raw damage, scaled by the hero's
                    // damage taken multiplier. The level factor then applies to this already
                    // rounded number, so 10 would become 27.
                    const std::int32_t received =
                        std::max(hero->CalculateDamageTaken(raw, damage, penetrated),
                                 CombatMath::FloorToInt(hero->DamageTakenMultiplier() *
                                                        static_cast<float>(raw) * 0.1f));
                    EXPECT_EQ(done, CombatMath::FloorToInt(2.7f * static_cast<float>(received)))
                        << "a hit of " << raw << " on " << hero->id;
                    ++hits;
                    // Counts the hits on which the factor made a visible difference. If they all
                    // came to zero, the equality above would hold with or without the level rule.
                    raised += done > received ? 1 : 0;
                });
        }
    };
    const auto outcome = shipped.Fight(
        1, 1, {{"FixtureValueSentinel", 1}, {"FixtureValueWarden", 1}, {"FixtureValueKeeper", 1}}, 1, watch);
    EXPECT_GT(hits, 0);
    EXPECT_GT(raised, 0);
    EXPECT_FALSE(TraceLines(outcome.trace, "cast", "Psilo").empty()) << outcome.trace.events;
}

// Zhang's clone and Sahator's totem also give their caster's next attacks a rider, the twin
// strike for two attacks and the spirit lash for five seconds: in a real fight it comes when the
// spell lands and is spent by attacks, or by time.
TEST(SpellValuesCampaignTest, TheSummonersSpellsGiveTheirAttacksARider)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        const char* rider;
        // A rider ends by attacks or by time, and the limit it does not use is filled with a
        // neutral value: -1 as the duration of the one counted in attacks, and the largest integer
        // as the count of the one that runs on time.
        std::int32_t count;
        float duration;
    };
    for (const Case c :
         {Case{"Zhang", "Zhang.TwinStrike", 2, -1.0f},
          Case{"Sahator", "Sahator.SpiritLash", std::numeric_limits<std::int32_t>::max(), 5.0f}})
    {
        SCOPED_TRACE(c.hero);
        // The frame on which the rider was first seen. Zero stands for not seen yet, which also
        // keeps the checks of its starting limits to that first sighting.
        std::uint64_t given = 0;
        bool spent = false;
        const auto watch = [&](std::uint64_t frame, const ACombatManager& manager)
        {
            for (const Ref<ASensibleEntity>& ally : manager.playerEntities)
            {
                const auto* hero = dynamic_cast<const ALivingEntity*>(ally.Get());
                if (!hero || hero->id != c.hero)
                    continue;
                const auto rider =
                    std::find_if(hero->m_autoAttackSpells.begin(), hero->m_autoAttackSpells.end(),
                                 [&](const AutoAttackSpell& spell)
                                 { return spell.spellToCast && spell.spellToCast->name == c.rider; });
                if (rider == hero->m_autoAttackSpells.end())
                {
                    // Missing from the list means spent only if it was there before; until the
                    // spell lands, its absence says nothing.
                    spent = spent || given != 0;
                    continue;
                }
                if (given == 0)
                {
                    given = frame;
                    EXPECT_EQ(rider->maximumCount, c.count);
                    EXPECT_FLOAT_EQ(rider->duration, c.duration);
                }
                // Once true it stays true. A limit that has started to run down is enough, so the
                // test does not depend on the fight lasting until the rider is removed.
                spent = spent || rider->currentCount < rider->maximumCount ||
                        rider->currentDuration < rider->duration;
            }
        };
        const auto outcome = shipped.Fight(2, 1, {{c.hero, 16}, {"Brutos", 16}}, 1, watch);
        const auto casts = TraceLines(outcome.trace, "cast", c.hero);
        ASSERT_FALSE(casts.empty());
        // The spell takes effect some frames after its cast begins, so the rider must appear later
        // than the cast, yet within 60 frames of it. If it never appeared, `given` would still be
        // zero and fail here.
        EXPECT_GT(given, casts.front().frame) << "the rider comes when the spell lands";
        EXPECT_LT(given, casts.front().frame + 60);
        EXPECT_TRUE(spent);
    }
}

} // namespace
} // namespace ostrel::testing
