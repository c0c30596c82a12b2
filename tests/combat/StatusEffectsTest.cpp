#include "CombatFixture.h"
#include "LivingFixture.h"

#include "combat/AHeroicEntity.h"
#include "combat/CombatContent.h"
#include "combat/CombatManager.h"
#include "combat/YolaEntity.h"
#include "engine/io/ContentFolder.h"
#include "tests/combat/ShippedFight.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace ostrel::testing
{
namespace
{

using Stat = StatsModification::Stat;
using Type = StatsModification::Type;
using StatModifications = CombatFixture;

TEST_F(StatModifications, FlatsComeFirstAndPercentagesCompound)
{
    struct Entry
    {
        Sign sign;
        Type type;
        float amount;
        float maximum;
        Type maximumType;
    };
    const struct
    {
        const char* name;
        float base;
        std::vector<Entry> entries;
        float expected;
    } cases[] = {
        {"+20% after +10 flat",
         100.0f,
         {{Sign::Positive, Type::Percentage, 20, 0, Type::Flat},
          {Sign::Positive, Type::Flat, 10, 0, Type::Flat}},
         32.0f},
        {"-50% twice",
         100.0f,
         {{Sign::Negative, Type::Percentage, 50, 0, Type::Flat},
          {Sign::Negative, Type::Percentage, 50, 0, Type::Flat}},
         -75.0f},
        {"never below zero", 100.0f, {{Sign::Negative, Type::Percentage, 200, 0, Type::Flat}}, -100.0f},
        {"flat cap", 100.0f, {{Sign::Positive, Type::Flat, 50, 30, Type::Flat}}, 30.0f},
        {"percentage cap of the base",
         200.0f,
         {{Sign::Positive, Type::Flat, 50, 10, Type::Percentage}},
         20.0f},
    };
    for (const auto& c : cases)
    {
        ASensibleEntity& entity = MakeEntity(100, c.base);
        std::int32_t index = 1;
        for (const Entry& entry : c.entries)
            entity.AddStatModification(
                std::make_shared<StatsModification>(Stat::Armor, entry.sign, entry.type, entry.amount, -1.0f,
                                                    entry.maximum, entry.maximumType, false, index++));
        EXPECT_FLOAT_EQ(entity.GetStatsModifAmount(Stat::Armor, c.base), c.expected) << c.name;
        EXPECT_FLOAT_EQ(entity.Armor(), c.base + c.expected) << c.name;
    }
}

TEST_F(StatModifications, IntegerFormFloorsEachStep)
{
    ASensibleEntity& entity = MakeEntity();
    entity.AddStatModification(
        MakeModification(Stat::AttackDamage, Sign::Positive, Type::Percentage, 15.0f, 1));
    entity.AddStatModification(MakeModification(Stat::AttackDamage, Sign::Positive, Type::Flat, 2.7f, 2));
    // Flat floor(2.7) = 2 first, then floor(15% of 35) = 5.
    EXPECT_EQ(entity.GetStatsModifAmount(Stat::AttackDamage, std::int32_t{33}), 7);
}

TEST_F(StatModifications, RepeatsMergeByIndex)
{
    for (const bool cumulative : {true, false})
    {
        ASensibleEntity& entity = MakeEntity();
        int received = 0;
        int updated = 0;
        entity.onStatsModificationReceive.Add([&](StatsModification&) { ++received; });
        entity.onStatsModificationUpdated.Add([&](StatsModification&) { ++updated; });
        for (int i = 0; i < 3; ++i)
            entity.AddStatModification(std::make_shared<StatsModification>(
                Stat::Armor, Sign::Positive, Type::Flat, 5.0f, 2.0f + static_cast<float>(i), 0.0f, Type::Flat,
                cumulative, 4));
        ASSERT_EQ(entity.m_allStatsModification.size(), 1u);
        EXPECT_FLOAT_EQ(entity.Armor(), cumulative ? 15.0f : 5.0f);
        EXPECT_FLOAT_EQ(entity.m_allStatsModification.front()->currentDuration, 4.0f);
        EXPECT_EQ(received, 1);
        EXPECT_EQ(updated, 3);
    }
}

TEST_F(StatModifications, TimedOnesEndPermanentOnesStay)
{
    ASensibleEntity& entity = MakeEntity();
    auto timed = MakeModification(Stat::Armor, Sign::Positive, Type::Flat, 5.0f, 1, 0.5f);
    int endedEvents = 0;
    int recordEnded = 0;
    entity.onStatsModificationEnded.Add([&](StatsModification&) { ++endedEvents; });
    timed->OnStatsModifEnd.Add([&](StatsModification&) { ++recordEnded; });
    entity.AddStatModification(timed);
    entity.AddStatModification(MakeModification(Stat::Armor, Sign::Positive, Type::Flat, 7.0f, 2));
    RunSeconds(1.0f);
    EXPECT_EQ(endedEvents, 1);
    EXPECT_EQ(recordEnded, 1);
    EXPECT_FLOAT_EQ(entity.Armor(), 7.0f);
}

TEST_F(StatModifications, PermanentStatsAndStolenValuesUseTheBase)
{
    ASensibleEntity& entity = MakeEntity(100, 40.0f);
    StatsModificationInfo info;
    info.stat = Stat::Armor;
    info.sign = Sign::Negative; // ignored by permanent additions
    entity.AddStatPermanently(info, 10.0f);
    EXPECT_FLOAT_EQ(entity.m_armor, 50.0f);
    const auto steal = MakeModification(Stat::Armor, Sign::Negative, Type::Percentage, 20.0f, 1);
    EXPECT_FLOAT_EQ(entity.GetStatModified(*steal), 10.0f);
    const auto unknown = MakeModification(Stat::AttackDamage, Sign::Negative, Type::Flat, 20.0f, 2);
    EXPECT_FLOAT_EQ(entity.GetStatModified(*unknown), 0.0f);
}

using CrowdControl = CombatFixture;

std::shared_ptr<CrowdControl2> Control(CrowdControl2::Type type, float duration)
{
    CrowdControlInfo info;
    info.type = type;
    return std::make_shared<CrowdControl2>(duration, info);
}

TEST_F(CrowdControl, TenacityShortensOrRefuses)
{
    const struct
    {
        float tenacity;
        bool accepted;
        float duration;
    } cases[] = {{0.0f, true, 2.0f}, {30.0f, true, 1.4f}, {100.0f, false, 0.0f}, {120.0f, false, 0.0f}};
    for (const auto& c : cases)
    {
        ASensibleEntity& entity = MakeEntity();
        entity.m_tenacity = c.tenacity;
        entity.AddCrowdControl(Control(CrowdControl2::Type::Stun, 2.0f));
        ASSERT_EQ(entity.m_allCrowdControl.size(), c.accepted ? 1u : 0u) << c.tenacity;
        if (c.accepted)
        {
            EXPECT_FLOAT_EQ(entity.m_allCrowdControl.front()->duration, c.duration);
            EXPECT_FLOAT_EQ(entity.m_allCrowdControl.front()->currentDuration, c.duration);
        }
    }
}

TEST_F(CrowdControl, ALongerControlOfTheSameTypeReplacesSilently)
{
    ASensibleEntity& entity = MakeEntity();
    std::vector<CrowdControl2::Type> taken;
    std::vector<CrowdControl2::Type> cleared;
    entity.onCrowdControlTaken.Add([&](CrowdControl2::Type type) { taken.push_back(type); });
    entity.onCrowdControlClear.Add([&](CrowdControl2::Type type) { cleared.push_back(type); });

    entity.AddCrowdControl(Control(CrowdControl2::Type::Root, 1.0f));
    entity.AddCrowdControl(Control(CrowdControl2::Type::Root, 0.5f));
    EXPECT_FLOAT_EQ(entity.m_allCrowdControl.front()->duration, 1.0f) << "a shorter one is ignored";
    entity.AddCrowdControl(Control(CrowdControl2::Type::Root, 3.0f));
    ASSERT_EQ(entity.m_allCrowdControl.size(), 1u);
    EXPECT_FLOAT_EQ(entity.m_allCrowdControl.front()->duration, 3.0f);
    EXPECT_EQ(taken.size(), 1u);

    RunSeconds(3.2f);
    EXPECT_TRUE(entity.m_allCrowdControl.empty());
    EXPECT_EQ(cleared, std::vector<CrowdControl2::Type>{CrowdControl2::Type::Root});
}

TEST_F(CrowdControl, ReportsTheHighestActiveTypeEachFrame)
{
    ASensibleEntity& entity = MakeEntity();
    std::vector<int> reported;
    entity.onCrowdControlUpdate.Add([&](const CrowdControl2* control)
                                    { reported.push_back(control ? static_cast<int>(control->type) : -1); });
    entity.AddCrowdControl(Control(CrowdControl2::Type::Disarm, 0.1f));
    entity.AddCrowdControl(Control(CrowdControl2::Type::Root, 1.0f));
    engine.Step();
    RunSeconds(0.2f);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), static_cast<int>(CrowdControl2::Type::Disarm));
    EXPECT_EQ(reported.back(), static_cast<int>(CrowdControl2::Type::Root));
}

TEST_F(CrowdControl, StasisBlocksControlsShieldsDamageAndDirectHeals)
{
    ASensibleEntity& entity = MakeEntity(100);
    entity.m_currentHp = 50;
    entity.AddCrowdControl(Control(CrowdControl2::Type::Stasis, 5.0f));
    entity.AddCrowdControl(Control(CrowdControl2::Type::Stun, 5.0f));
    entity.AddCrowdControl(Control(CrowdControl2::Type::Stasis, 9.0f));
    ShieldInfo info;
    entity.AddShield(std::make_shared<Shield>(nullptr, 50, false, 0.0f,
                                              std::vector<std::shared_ptr<StatsModification>>{}, info));
    entity.TakeDamage(MakeDamage(nullptr, 30, DamageType::True), 1);
    entity.ReceiveHealing(Heal(nullptr, 30, false, 0.0f), false);
    ASSERT_EQ(entity.m_allCrowdControl.size(), 1u);
    EXPECT_FLOAT_EQ(entity.m_allCrowdControl.front()->duration, 5.0f);
    EXPECT_TRUE(entity.m_allShields.empty());
    EXPECT_EQ(entity.m_currentHp, 50);
    entity.ReceiveHealing(Heal(nullptr, 30, false, 0.0f), true);
    EXPECT_EQ(entity.m_currentHp, 80) << "healing marked as passing through stasis still lands";
}

using Buffs = CombatFixture;

TEST_F(Buffs, MindControlCleansesSwitchesSidesAndEnds)
{
    ASensibleEntity& entity = MakeEntity();
    int cancelled = 0;
    fight.onEntityCancelTargeting.Add([&](ASensibleEntity&) { ++cancelled; });
    entity.AddStatModification(MakeModification(Stat::Armor, Sign::Negative, Type::Flat, 5.0f, 1));
    entity.AddStatModification(MakeModification(Stat::Armor, Sign::Positive, Type::Flat, 9.0f, 2));

    entity.ReceiveBuff(std::make_shared<Buff>(DebuffType::MindControl, 1.0f));
    EXPECT_EQ(mindControl.started, std::vector<ASensibleEntity*>{&entity});
    EXPECT_EQ(cancelled, 1);
    EXPECT_FLOAT_EQ(entity.Armor(), 9.0f) << "only the negative modification went";

    entity.ReceiveBuff(std::make_shared<Buff>(DebuffType::MindControl, 3.0f));
    EXPECT_EQ(entity.m_buffs.size(), 1u);
    EXPECT_FLOAT_EQ(entity.m_buffs.front()->m_currentDuration, 3.0f);
    RunSeconds(3.2f);
    EXPECT_TRUE(entity.m_buffs.empty());
    EXPECT_EQ(mindControl.ended, std::vector<ASensibleEntity*>{&entity});
}

TEST_F(Buffs, NestedCleanseOfAMindControlledEntityEmptiesEverything)
{
    ASensibleEntity& entity = MakeEntity();
    entity.ReceiveBuff(std::make_shared<Buff>(DebuffType::MindControl, 5.0f));
    entity.ReceiveBuff(std::make_shared<Buff>(DebuffType::Overcharged, 5.0f));
    entity.ReceiveBuff(std::make_shared<Buff>(BuffType::Stealth, 5.0f));
    for (std::int32_t i = 0; i < 4; ++i)
        entity.AddStatModification(
            MakeModification(Stat::Armor, i % 2 ? Sign::Negative : Sign::Positive, Type::Flat, 1.0f, 10 + i));
    EXPECT_TRUE(entity.IsStealth());
    EXPECT_TRUE(entity.IsOvercharged());
    entity.PurifyEffects(false);
    EXPECT_TRUE(entity.m_buffs.empty());
    EXPECT_TRUE(entity.m_allStatsModification.empty());
    EXPECT_EQ(mindControl.ended.size(), 1u);
}

TEST_F(Buffs, NegativeCleanseKeepsPositiveEffectsAndHealing)
{
    ASensibleEntity& entity = MakeEntity();
    entity.ReceiveBuff(std::make_shared<Buff>(BuffType::Immortality, 5.0f));
    entity.ReceiveBuff(std::make_shared<Buff>(DebuffType::Overcharged, 5.0f));
    entity.AddStatModification(MakeModification(Stat::Armor, Sign::Positive, Type::Flat, 9.0f, 1));
    entity.AddStatModification(MakeModification(Stat::Armor, Sign::Negative, Type::Flat, 4.0f, 2));
    entity.AddCrowdControl(Control(CrowdControl2::Type::Silence, 5.0f));
    entity.ReceiveHealingOverTime(Heal(nullptr, 30, false, 0.0f), 3.0f, 1.0f, 20, "", "");
    entity.TakeDamageOverTime(MakeDamage(nullptr, 30), 3.0f, 1.0f, 21, "", "");
    MarkInfo markInfo;
    entity.AddMark(std::make_shared<Mark>(nullptr, nullptr, -1.0f, 3, markInfo), nullptr);

    entity.PurifyEffects(true);
    EXPECT_TRUE(entity.IsImmortal());
    EXPECT_FALSE(entity.IsOvercharged());
    EXPECT_FLOAT_EQ(entity.Armor(), 9.0f);
    EXPECT_TRUE(entity.m_allCrowdControl.empty());
    ASSERT_EQ(entity.m_dots.size(), 1u);
    EXPECT_EQ(entity.m_dots.front()->m_type, Dot::Type::Heal);
    EXPECT_TRUE(entity.m_marks.empty());
}

class Marks : public CombatFixture
{
protected:
    std::shared_ptr<Mark> MakeMark(ASensibleEntity& source, std::int32_t maximum,
                                   std::vector<Mark::EventInfo> events = {}, bool consume = true,
                                   float duration = -1.0f)
    {
        info.spellToCastInfo = &spell;
        info.eventsToTrigger = std::move(events);
        info.consumeOnTrigger = consume;
        return std::make_shared<Mark>(&source, &spell, duration, maximum, info);
    }

    SpellInfo spell;
    MarkInfo info;
};

TEST_F(Marks, AMarkWithoutEventsFiresWhenFullNotOnArrival)
{
    ASensibleEntity& caster = MakeEntity();
    ASensibleEntity& target = MakeEntity();
    spell.identity = 55;
    target.AddMark(MakeMark(caster, 3), nullptr);
    target.AddMark(MakeMark(caster, 3), nullptr);
    EXPECT_TRUE(executor.casts.empty());
    target.AddMark(MakeMark(caster, 3), nullptr);
    ASSERT_EQ(executor.casts.size(), 1u);
    EXPECT_EQ(executor.casts[0].caster, &caster);
    EXPECT_EQ(executor.casts[0].targets, std::vector<ASensibleEntity*>{&target});
    EXPECT_EQ(executor.casts[0].markCount, 3);
    EXPECT_TRUE(target.m_marks.empty()) << "consumed on trigger";
}

TEST_F(Marks, AConsumedMarkFiresOnceWhenSeveralEntriesMatch)
{
    ASensibleEntity& caster = MakeEntity();
    ASensibleEntity& target = MakeEntity();
    const std::vector<Mark::EventInfo> events = {{PassiveInfo::Event::Hit, PassiveInfo::Who::None},
                                                 {PassiveInfo::Event::Hit, PassiveInfo::Who::Ally}};
    target.AddMark(MakeMark(caster, 1, events), nullptr);
    Damage hit = MakeDamage(&caster, 10, DamageType::True);
    hit.triggerOnhit = true;
    target.TakeDamage(hit, 1);
    EXPECT_EQ(executor.casts.size(), 1u);
    EXPECT_TRUE(target.m_marks.empty());
}

TEST_F(Marks, WhoRulesPickWhichHitsFire)
{
    const struct
    {
        PassiveInfo::Who who;
        bool hitterIsCaster;
        CombatSide hitterSide;
        bool fires;
    } cases[] = {
        {PassiveInfo::Who::Self, true, CombatSide::Player, true},
        {PassiveInfo::Who::Self, false, CombatSide::Player, false},
        {PassiveInfo::Who::Ally, false, CombatSide::Player, true},
        {PassiveInfo::Who::Ally, false, CombatSide::Enemy, false},
        {PassiveInfo::Who::Enemy, false, CombatSide::Enemy, true},
        {PassiveInfo::Who::EnemyHero, false, CombatSide::Enemy, false}, // hitter is no hero
    };
    for (const auto& c : cases)
    {
        executor.casts.clear();
        ASensibleEntity& caster = MakeEntity();
        ASensibleEntity& other = MakeEntity(1000, 0.0f, 0.0f, c.hitterSide);
        ASensibleEntity& target = MakeEntity(1000, 0.0f, 0.0f, CombatSide::Enemy);
        target.AddMark(MakeMark(caster, 1, {{PassiveInfo::Event::Hit, c.who}}, false), nullptr);
        Damage hit = MakeDamage(c.hitterIsCaster ? &caster : &other, 10, DamageType::True);
        hit.triggerOnhit = true;
        target.TakeDamage(hit, 1);
        EXPECT_EQ(executor.casts.size(), c.fires ? 1u : 0u) << static_cast<int>(c.who);
        EXPECT_EQ(target.m_marks.size(), 1u) << "not consumed";
    }
}

TEST_F(Marks, SpellHitsAndTimeOutsFire)
{
    ASensibleEntity& caster = MakeEntity();
    ASensibleEntity& target = MakeEntity();
    info.triggerAtEndDuration = true;
    target.AddMark(MakeMark(caster, 0, {{PassiveInfo::Event::SpellHit, PassiveInfo::Who::None}}, false, 1.0f),
                   nullptr);
    Damage spellHit = MakeDamage(&caster, 10, DamageType::True);
    spellHit.isActive = true;
    target.TakeDamage(spellHit, 1);
    EXPECT_EQ(executor.casts.size(), 1u);
    RunSeconds(1.2f);
    EXPECT_EQ(executor.casts.size(), 2u);
    EXPECT_TRUE(target.m_marks.empty());
}

TEST_F(Marks, AMarkSpellKillingItsBearerInsideTheHitKillsOnce)
{
    ASensibleEntity& caster = MakeEntity();
    ASensibleEntity& target = MakeEntity(100);
    int kills = 0;
    fight.onEntityKilled.Add([&](ASensibleEntity*) { ++kills; });
    executor.onCast = [&](const RecordingSpellExecutor::Cast& cast)
    {
        for (ASensibleEntity* hit : cast.targets)
            hit->TakeDamage(MakeDamage(cast.caster, 1000, DamageType::True), 1);
    };
    target.AddMark(MakeMark(caster, 1, {{PassiveInfo::Event::Hit, PassiveInfo::Who::None}}), nullptr);
    Damage hit = MakeDamage(&caster, 50, DamageType::True);
    hit.triggerOnhit = true;
    target.TakeDamage(hit, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(target.m_currentHp, -900);
}

// Fights on the shipped content with the fixture fighters, each of whose auto attacks carries
// the one status a case looks at.
class StatusEffectsFightTest : public ::testing::Test
{
protected:
    ShippedFight shipped{true};
};

// Each fixture fighter's auto attack puts one status on itself; fighting the lone wolf of level
// 1-2, the trace shows it landing with its authored value.
TEST_F(StatusEffectsFightTest, EachSelfStatusLandsOnItsCaster)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        const char* kind;
        std::vector<std::string> fields;
    };
    for (const Case& c : {Case{"FixtureShielder", "shield", {"50"}},
                          Case{"FixtureSharpener", "stat", {"3", "0", "5.000000"}}})
    {
        const auto lines = TraceLines(shipped.Fight(1, 2, {{c.hero, 1}}).trace, c.kind, c.hero);
        ASSERT_FALSE(lines.empty()) << c.hero;
        EXPECT_EQ(lines.front().fields, c.fields) << c.hero;
    }
}

// A shield takes the wolf's bites before the hit points do: the shielder absorbs, and loses
// fewer hit points to the wolf than a fighter without the shield in the same time-out fight.
TEST_F(StatusEffectsFightTest, AShieldAbsorbsDamage)
{
    ASSERT_TRUE(shipped.loaded);
    const auto bitten = [this](const char* hero, bool& absorbed)
    {
        const auto outcome = shipped.Fight(1, 2, {{hero, 1}});
        absorbed = !TraceLines(outcome.trace, "absorb", hero).empty();
        std::int64_t lost = 0;
        for (const TraceLine& bite : TraceLines(outcome.trace, "damage", "MonsterWolf"))
            lost += bite.Number(1);
        return lost;
    };
    bool shieldAbsorbed = false, plainAbsorbed = true;
    const auto shieldedLoss = bitten("FixtureShielder", shieldAbsorbed);
    const auto plainLoss = bitten("FixtureSharpener", plainAbsorbed);
    EXPECT_TRUE(shieldAbsorbed);
    EXPECT_FALSE(plainAbsorbed);
    EXPECT_LT(shieldedLoss, plainLoss);
}

// The mender heals itself after the wolf's bites, never more than a heal's 25 at once, and the
// summary counts it.
TEST_F(StatusEffectsFightTest, AHealRestoresHitPoints)
{
    ASSERT_TRUE(shipped.loaded);
    const auto outcome = shipped.Fight(1, 2, {{"FixtureMender", 1}});
    const auto heals = TraceLines(outcome.trace, "heal", "FixtureMender");
    ASSERT_FALSE(heals.empty());
    for (const TraceLine& heal : heals)
    {
        EXPECT_GT(heal.Number(0), 0);
        EXPECT_LE(heal.Number(0), 25);
    }
    EXPECT_GT(outcome.summary["entities"][0]["healing"].get<std::int64_t>(), 0);
}

// The poison ticks 10 true damage (30 over three one-second ticks) besides the 4 of each jab.
TEST_F(StatusEffectsFightTest, DamageOverTimeTicks)
{
    ASSERT_TRUE(shipped.loaded);
    int ticks = 0, jabs = 0;
    for (const TraceLine& hit :
         TraceLines(shipped.Fight(1, 2, {{"FixturePoisoner", 1}}).trace, "damage", "FixturePoisoner"))
    {
        ticks += hit.Number(1) == 10;
        jabs += hit.Number(1) == 4;
    }
    EXPECT_GT(jabs, 0);
    EXPECT_GT(ticks, 0);
}

// Every crowd control type lands on the wolf, and does what its type does to a melee monster
// without spells: stun, disarm and stasis stop its bites, root and silence do not; a target in
// stasis cannot be hit, so the freezer's jabs land only as each stasis ends.
TEST_F(StatusEffectsFightTest, EachCrowdControlTypeLandsAndActs)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* hero;
        std::int64_t type;
        bool bitesGoOn;
        bool hitsHeldOff;
    };
    for (const Case c : {Case{"FixtureRooter", 0, true, false}, Case{"FixtureStunner", 1, false, false},
                         Case{"FixtureSilencer", 2, true, false}, Case{"FixtureDisarmer", 3, false, false},
                         Case{"FixtureFreezer", 4, false, true}})
    {
        const auto trace = shipped.Fight(1, 2, {{c.hero, 1}}).trace;
        const auto controls = TraceLines(trace, "cc", "MonsterWolf");
        ASSERT_FALSE(controls.empty()) << c.hero;
        EXPECT_EQ(controls.front().Number(0), c.type) << c.hero;
        const auto blows = TraceLines(trace, "damage", c.hero);
        ASSERT_GE(blows.size(), 3u) << c.hero;
        bool bitten = false;
        for (const TraceLine& bite : TraceLines(trace, "damage", "MonsterWolf"))
            bitten = bitten || bite.frame > controls.front().frame;
        EXPECT_EQ(bitten, c.bitesGoOn) << c.hero;
        // Jabs come once a second (60 frames); a stasis of 4 s holds the next one off.
        EXPECT_EQ(blows[1].frame - blows[0].frame > 4 * 60, c.hitsHeldOff) << c.hero;
    }
}

// Level 1-1's slime goes for the poisoner, who stands nearer. A taunting jab (set target on
// the affected) turns the slime onto the jabber; the same jab with a mark instead never does.
TEST_F(StatusEffectsFightTest, ATauntRedirectsTheEnemy)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* jabber;
        bool drawsTheSlime;
    };
    for (const Case c : {Case{"FixtureTaunter", true}, Case{"FixtureMarker", false}})
    {
        const auto trace = shipped.Fight(1, 1, {{c.jabber, 1}, {"FixturePoisoner", 1}}).trace;
        const auto spits = TraceLines(trace, "damage", "MonsterSlime");
        ASSERT_FALSE(spits.empty()) << c.jabber;
        EXPECT_EQ(spits.front().fields.at(0), "FixturePoisoner") << c.jabber;
        const bool drawn = std::any_of(spits.begin(), spits.end(),
                                       [&](const TraceLine& spit) { return spit.fields.at(0) == c.jabber; });
        EXPECT_EQ(drawn, c.drawsTheSlime) << c.jabber;
    }
}

// The regrowth heals in ticks of at most 20 (60 over three ticks), and ticks land between the
// casts, so there are more heals than an instant heal on each cast would give.
TEST_F(StatusEffectsFightTest, AHealOverTimeTicks)
{
    ASSERT_TRUE(shipped.loaded);
    const auto regrowth =
        TraceLines(shipped.Fight(1, 2, {{"FixtureRegrower", 1}}).trace, "heal", "FixtureRegrower");
    const auto mend = TraceLines(shipped.Fight(1, 2, {{"FixtureMender", 1}}).trace, "heal", "FixtureMender");
    ASSERT_FALSE(regrowth.empty());
    for (const TraceLine& tick : regrowth)
        EXPECT_LE(tick.Number(0), 20);
    EXPECT_GT(regrowth.size(), mend.size());
}

// The ticker's timed passive detonates the farthest enemy every two seconds of fight time (120
// frames), whatever its jabs do, from the first second change on.
TEST_F(StatusEffectsFightTest, ATimedPassiveFiresEveryTwoSeconds)
{
    ASSERT_TRUE(shipped.loaded);
    std::vector<std::uint64_t> detonations;
    for (const TraceLine& hit :
         TraceLines(shipped.Fight(2, 1, {{"FixtureTicker", 1}}).trace, "damage", "FixtureTicker"))
        if (hit.Number(1) == 150)
            detonations.push_back(hit.frame);
    ASSERT_GE(detonations.size(), 3u);
    for (std::size_t i = 1; i < detonations.size(); ++i)
        EXPECT_EQ(detonations[i] - detonations[i - 1], 120u) << i;
}

// A directional shot through level 2-1's monsters (two wolves and a bird): "pierce one" stops at
// its first hit, "pierce all" goes through two or three of them. Shots come once a second, so
// hits less than half a second after a shot's first hit belong to that shot.
TEST_F(StatusEffectsFightTest, AProjectilePiercesAsItsCountSays)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* hero;
        std::size_t fewest;
        std::size_t most;
    };
    for (const Case c : {Case{"FixturePierceOne", 1, 1}, Case{"FixturePierceAll", 2, 3}})
    {
        std::vector<std::size_t> shots;
        std::uint64_t shotStart = 0;
        for (const TraceLine& hit : TraceLines(shipped.Fight(2, 1, {{c.hero, 1}}).trace, "damage", c.hero))
        {
            if (shots.empty() || hit.frame - shotStart > 30)
            {
                shots.push_back(0);
                shotStart = hit.frame;
            }
            ++shots.back();
        }
        ASSERT_GE(shots.size(), 3u) << c.hero;
        const std::size_t most = *std::max_element(shots.begin(), shots.end());
        EXPECT_GE(most, c.fewest) << c.hero;
        EXPECT_LE(most, c.most) << c.hero;
    }
}

// The monsters' areas against a squad of three fixture fighters that never hurt them: the wolf's
// bite is a direct hit, one hero at a time; the toad's lash (targeted orthogonal area), the
// golem's sweep (angular area) and the bird's dart (fixed projectile line with collision) each
// reach two heroes on one frame. The sweep's stasis (20% chance) lands on a hero too.
TEST_F(StatusEffectsFightTest, EachMonsterAreaReachesWhatItsShapeCovers)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        std::int32_t world;
        std::int32_t level;
        const char* monster;
        bool reachesTwo;
    };
    const std::vector<HeadlessFight::HeroChoice> squad{
        {"FixtureShielder", 1}, {"FixtureSharpener", 1}, {"FixtureMender", 1}};
    for (const Case c : {Case{1, 2, "MonsterWolf", false}, Case{1, 3, "MonsterToad", true},
                         Case{1, 5, "MonsterGolem", true}, Case{2, 2, "MonsterBird", true}})
    {
        const auto trace = shipped.Fight(c.world, c.level, squad).trace;
        std::map<std::uint64_t, std::set<std::string>> reached;
        for (const TraceLine& blow : TraceLines(trace, "damage", c.monster))
            reached[blow.frame].insert(blow.fields.at(0));
        ASSERT_FALSE(reached.empty()) << c.monster;
        std::size_t widest = 0;
        for (const auto& [frame, heroes] : reached)
            widest = std::max(widest, heroes.size());
        EXPECT_EQ(widest >= 2, c.reachesTwo) << c.monster;
        if (std::string(c.monster) == "MonsterGolem")
        {
            const auto controls = TraceLines(trace, "cc");
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [](const TraceLine& control) { return control.Number(0) == 4; }));
        }
    }
}

struct Hit
{
    std::uint64_t frame = 0;
    std::string source;
    std::string target;
    std::int32_t amount = 0;
};

std::vector<Hit> Hits(const HeadlessFight::Trace& trace)
{
    std::vector<Hit> hits;
    for (const TraceLine& line : TraceLines(trace, "damage"))
        if (line.fields.size() == 2)
            hits.push_back({line.frame, line.id, line.fields[0], static_cast<std::int32_t>(line.Number(1))});
    return hits;
}

bool IsMonster(const std::string& id)
{
    return id.rfind("Monster", 0) == 0;
}

// Level 1-2 is one wolf, whose bites are plain hits: once the stunner has landed its first blow
// the wolf never bites again, while the same fighter without the stun keeps being bitten.
TEST_F(StatusEffectsFightTest, AStunStopsTheVictimsAttacks)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        bool bittenAfterFirstBlow;
    };
    for (const Case c : {Case{"FixtureStunner", false}, Case{"FixtureMarker", true}})
    {
        const auto hits = Hits(shipped.Fight(1, 2, {{c.hero, 1}}).trace);
        std::uint64_t firstBlow = 0;
        for (const Hit& hit : hits)
            if (hit.source == c.hero)
            {
                firstBlow = hit.frame;
                break;
            }
        ASSERT_GT(firstBlow, 0u) << c.hero;
        bool bitten = false;
        for (const Hit& hit : hits)
            bitten = bitten || (hit.source == "MonsterWolf" && hit.frame > firstBlow);
        EXPECT_EQ(bitten, c.bittenAfterFirstBlow) << c.hero;
    }
}

// The marker's jabs deal 4 true damage and stack a count mark of three; the jab that lays the
// third stack also casts the detonation (150 true damage), and the count starts again.
TEST_F(StatusEffectsFightTest, ACountMarkDetonatesOnItsThirdStack)
{
    ASSERT_TRUE(shipped.loaded);
    const auto hits = Hits(shipped.Fight(1, 5, {{"FixtureMarker", 1}}).trace);
    int jabsSinceDetonation = 0;
    int detonations = 0;
    std::uint64_t lastJab = 0;
    for (const Hit& hit : hits)
    {
        if (hit.source != "FixtureMarker")
            continue;
        if (hit.amount != 150)
        {
            ++jabsSinceDetonation;
            lastJab = hit.frame;
            continue;
        }
        ++detonations;
        EXPECT_EQ(jabsSinceDetonation, 3) << "detonation " << detonations;
        EXPECT_EQ(hit.frame, lastJab) << "the detonation comes with the third jab";
        jabsSinceDetonation = 0;
    }
    EXPECT_GE(detonations, 1);
}

// Level 2-1 is two wolves and a bird: a charmed monster turns on its own side, which nothing
// else in that fight makes a monster do.
TEST_F(StatusEffectsFightTest, AMindControlledMonsterHitsItsFormerAllies)
{
    ASSERT_TRUE(shipped.loaded);
    struct Case
    {
        const char* hero;
        bool betrayal;
    };
    for (const Case c : {Case{"FixtureCharmer", true}, Case{"FixtureStunner", false}})
    {
        const auto hits = Hits(shipped.Fight(2, 1, {{c.hero, 1}}).trace);
        const bool betrayal =
            std::any_of(hits.begin(), hits.end(),
                        [](const Hit& hit) { return IsMonster(hit.source) && IsMonster(hit.target); });
        EXPECT_EQ(betrayal, c.betrayal) << c.hero;
    }
}

// In level 3-5 the enemy mage charms a hero, who then outlives every enemy and falls for them:
// its death takes it home, and the enemies' side, left with nobody, loses there.
TEST_F(StatusEffectsFightTest, AWinThroughACharmedHerosDeathIsAWin)
{
    ASSERT_TRUE(shipped.loaded);
    const auto outcome =
        shipped.Fight(3, 5, {{"Neit", 30}, {"Izael", 30}, {"Kops", 30}, {"Brutos", 30}, {"Psilo", 30}});
    EXPECT_EQ(outcome.summary["result"], "win");
    EXPECT_EQ(outcome.summary["reason"], "enemies");
    EXPECT_EQ(outcome.summary["frames"], 1050);
}

// Level 3-5 outlasts a lone fixture fighter: the mender, whose heals cannot keep up, falls; the
// undying one, immortal from its first attack on, is still standing when the enemy mage charms
// it, which leaves the heroes' side with nobody and loses the fight there.
TEST(BuffsFightTest, AnImmortalFighterOutlivesTheFight)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* hero;
        bool survives;
    };
    for (const Case c : {Case{"FixtureUndying", true}, Case{"FixtureMender", false}})
    {
        const auto outcome = shipped.Fight(3, 5, {{c.hero, 1}});
        EXPECT_EQ(outcome.Saw(std::string(" death ") + c.hero), !c.survives) << c.hero;
        if (c.survives)
        {
            EXPECT_EQ(outcome.summary["reason"], "heroes");
            EXPECT_EQ(outcome.summary["entities"][0]["alive"], true);
            const auto buffs = TraceLines(outcome.trace, "buff", c.hero);
            ASSERT_FALSE(buffs.empty());
            EXPECT_EQ(buffs.back().frame, outcome.summary["frames"]) << "lost on the frame of the charm";
        }
    }
}

// The fuser's jabs (4) lay a half-second mark that taps (11) when its time ends: every tap comes
// half a second (29 or 30 frames, as the frame times add up) after a jab, and a jab lays a fresh
// fuse each time.
TEST(MarksFightTest, ADurationMarkFiresWhenItsTimeEnds)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto trace = shipped.Fight(1, 5, {{"FixtureFuser", 1}}).trace;
    std::set<std::uint64_t> jabs;
    std::vector<std::uint64_t> taps;
    for (const TraceLine& hit : TraceLines(trace, "damage", "FixtureFuser"))
        if (hit.Number(1) == 11)
            taps.push_back(hit.frame);
        else
            jabs.insert(hit.frame);
    ASSERT_GE(taps.size(), 3u) << trace.events;
    for (std::uint64_t tap : taps)
        EXPECT_TRUE(jabs.contains(tap - 30) || jabs.contains(tap - 29)) << "tap on frame " << tap;
}

// The authored marks, statuses, cleanse, sounds and visuals of the sample heroes, run through the
// real effect code: first on a small scene where each shipped (or test-only) asset is cast by hand
// and its records read back, then in headless fights where the trace shows what a player sees.

// The shipped combat content with the test fixture files beside it, read once for the scene
// tests (the entities of a scene point into it, so it outlives every scene).
class StatusScene : public LivingFixture
{
protected:
    void SetUp() override
    {
        SharedContentWithFixtures();
        ASSERT_FALSE(HasFailure());
        m_silent = fight.sounds;
        fight.sounds = &sounds;
    }
    // The scene's entities go after this fixture's own members: leave them no sink to reach.
    void TearDown() override { fight.sounds = m_silent; }

    static const SpellInfo& Spell(const char* id)
    {
        const SpellInfo* spell = SharedContentWithFixtures().FindSpell(id);
        if (!spell)
            throw std::runtime_error(std::string("no spell ") + id);
        return *spell;
    }
    template <typename T = EffectInfo>
    static const T& Shipped(const char* id)
    {
        const auto* effect = dynamic_cast<const T*>(SharedContentWithFixtures().FindEffect(id));
        if (!effect)
            throw std::runtime_error(std::string("no effect ") + id);
        return *effect;
    }

    // A direct spell carrying the named authored effects, in that order.
    const SpellInfo& Carrying(std::initializer_list<const char*> ids, bool isActive = false)
    {
        std::vector<const EffectInfo*> list;
        for (const char* id : ids)
            list.push_back(&Shipped(id));
        SpellInfo& spell = DirectSpell(nullptr, list);
        spell.aoe.isActive = isActive;
        return spell;
    }

    static void Cast(ALivingEntity& caster, const SpellInfo& spell, ASensibleEntity& target)
    {
        caster.ExecuteSpellAOE(spell, EntityList{Ref<ASensibleEntity>(&target)}, &caster, 0, nullptr);
    }

    // 20 true damage: an on-hit blow, an active spell's blow, or neither.
    enum class Blow
    {
        OnHit,
        Spell,
        Plain
    };
    const SpellInfo& BlowSpell(Blow blow)
    {
        DamageInfo& damage = DamageEffect(20.0f);
        damage.triggerOnHit = blow == Blow::OnHit;
        SpellInfo& spell = DirectSpell(nullptr, {&damage});
        spell.aoe.isActive = blow == Blow::Spell;
        return spell;
    }

    // Hit points healed and lost by one entity from now on, with the sources of the losses.
    struct Ledger
    {
        std::int32_t healed = 0;
        std::vector<std::pair<const ASensibleEntity*, std::int32_t>> losses;
    };
    Ledger& Watch(ASensibleEntity& entity)
    {
        const auto [found, fresh] = ledgers.try_emplace(&entity);
        Ledger& ledger = found->second;
        if (!fresh)
            return ledger;
        entity.onHpHealed.Add([&ledger](std::int32_t amount, float, float) { ledger.healed += amount; });
        entity.onHpLost.Add([&ledger](std::int32_t amount, float, const Damage& damage)
                            { ledger.losses.emplace_back(damage.damageSource.Get(), amount); });
        return ledger;
    }
    static std::size_t LossesOf(const Ledger& ledger, std::int32_t amount,
                                const ASensibleEntity* from = nullptr)
    {
        return static_cast<std::size_t>(std::count_if(
            ledger.losses.begin(), ledger.losses.end(),
            [&](const auto& loss) { return loss.second == amount && (!from || loss.first == from); }));
    }

    RecordingSounds sounds;
    std::map<const ASensibleEntity*, Ledger> ledgers;
    LogCapture quiet;

private:
    ACombatSoundSink* m_silent = nullptr;
};

// --- Marks -------------------------------------------------------------------------------------

// Neit's brand as authored (max 2, 4 s, fires on allied on-hit blows, heals the hitter, stays on,
// fires at the end of its time) and with each flag turned the other way. Every row brands the
// prey, lets an ally strike it twice on-hit, then lets the time run out.
TEST_F(StatusScene, HuntersBrandFlagsDecideWhoIsHealedAndWhen)
{
    const auto& brand = Shipped<MarkInfo>("E.Neit.Brand");
    ASSERT_EQ(brand.type, MarkInfo::Type::Both);
    struct Case
    {
        const char* name;
        bool applyOnSource;
        bool consumeOnTrigger;
        bool triggerAtEndDuration;
        int brands;
        std::int32_t hitterHealed;
        std::int32_t preyHealedByHits;
        std::int32_t preyHealedAtEnd;
    };
    for (const Case c : {
             Case{"as authored", true, false, true, 1, 100, 0, 0},
             Case{"cast on the marked", false, false, true, 1, 0, 100, 50},
             Case{"cast on the marked, no end firing", false, false, false, 1, 0, 100, 0},
             Case{"consumed, one stack of two", true, true, true, 1, 0, 0, 0},
             Case{"consumed, full", true, true, true, 2, 50, 0, 0},
         })
    {
        SCOPED_TRACE(c.name);
        AHeroicEntity& neit = MakeHero(std::string("neit ") + c.name, CombatSide::Player, 0.0f);
        AHeroicEntity& ally = MakeHero(std::string("ally ") + c.name, CombatSide::Player, 1.0f);
        ALivingEntity& prey = Make(std::string("prey ") + c.name, CombatSide::Enemy, 3.0f);
        ally.m_currentHp = prey.m_currentHp = 500;
        MarkInfo& variant = Effect<MarkInfo>();
        variant = brand;
        variant.applyOnSource = c.applyOnSource;
        variant.consumeOnTrigger = c.consumeOnTrigger;
        variant.triggerAtEndDuration = c.triggerAtEndDuration;
        const SpellInfo& branding = DirectSpell(nullptr, {&variant});
        for (int i = 0; i < c.brands; ++i)
            Cast(neit, branding, prey);

        Ledger& hitter = Watch(ally);
        Ledger& marked = Watch(prey);
        const SpellInfo& strike = BlowSpell(Blow::OnHit);
        Cast(ally, strike, prey);
        Cast(ally, strike, prey);
        EXPECT_EQ(hitter.healed, c.hitterHealed);
        EXPECT_EQ(marked.healed, c.preyHealedByHits);
        RunSeconds(4.1f);
        EXPECT_EQ(marked.healed - c.preyHealedByHits, c.preyHealedAtEnd);
        EXPECT_EQ(hitter.healed, c.hitterHealed);
        EXPECT_TRUE(prey.m_marks.empty());
    }
}

// Branding again stacks up to the maximum of two and restarts the four seconds; only allied on-hit
// blows fire it: an enemy's blow or a blow that is not on-hit does nothing.
TEST_F(StatusScene, HuntersBrandStacksToTwoRefreshesAndAnswersOnlyAlliedOnHitBlows)
{
    AHeroicEntity& neit = MakeHero("neit", CombatSide::Player, 0.0f);
    AHeroicEntity& ally = MakeHero("ally", CombatSide::Player, 1.0f);
    ALivingEntity& prey = Make("prey", CombatSide::Enemy, 3.0f);
    ALivingEntity& rival = Make("rival", CombatSide::Enemy, 4.0f);
    ally.m_currentHp = rival.m_currentHp = neit.m_currentHp = 500;
    const SpellInfo& branding = Spell("Neit.HuntersBrand");
    Cast(neit, branding, prey);
    ASSERT_EQ(prey.m_marks.size(), 1u);
    EXPECT_EQ(prey.m_marks[0]->currentCount, 1);
    EXPECT_EQ(prey.m_marks[0]->maximumCount, 2);
    RunSeconds(3.0f);
    Cast(neit, branding, prey);
    Cast(neit, branding, prey);
    ASSERT_EQ(prey.m_marks.size(), 1u);
    EXPECT_EQ(prey.m_marks[0]->currentCount, 2);

    Ledger& allyLedger = Watch(ally);
    Ledger& rivalLedger = Watch(rival);
    Ledger& neitLedger = Watch(neit);
    Cast(rival, BlowSpell(Blow::OnHit), prey);
    Cast(ally, BlowSpell(Blow::Plain), prey);
    Cast(ally, BlowSpell(Blow::Spell), prey);
    EXPECT_EQ(rivalLedger.healed, 0);
    EXPECT_EQ(allyLedger.healed, 0);
    // Six and a half seconds after the first brand, the last one's four are not over yet.
    RunSeconds(3.5f);
    Cast(neit, BlowSpell(Blow::OnHit), prey);
    EXPECT_EQ(neitLedger.healed, 50);
    RunSeconds(0.6f);
    EXPECT_TRUE(prey.m_marks.empty());
    Cast(ally, BlowSpell(Blow::OnHit), prey);
    EXPECT_EQ(allyLedger.healed, 0);
}

// Brutos' quake leaves a three-second mark that answers an allied active spell's blow with the
// aftershock (a physical blow from Brutos), once; on-hit blows, enemy spells and a late spell leave
// it be.
TEST_F(StatusScene, QuakeMarkAnswersAnAlliedSpellHitWithTheAftershock)
{
    const auto& quake = Spell("Brutos.Quake");
    const auto mark = std::find_if(quake.aoe.effects2.begin(), quake.aoe.effects2.end(),
                                   [](const SpellInfo::Effect2& effect)
                                   { return dynamic_cast<const MarkInfo*>(effect.effectInfo) != nullptr; });
    ASSERT_NE(mark, quake.aoe.effects2.end());
    struct Case
    {
        const char* name;
        bool enemyStrikes;
        Blow blow;
        float wait;
        std::size_t aftershocks;
    };
    for (const Case c :
         {Case{"ally spell", false, Blow::Spell, 0.0f, 1}, Case{"ally on-hit", false, Blow::OnHit, 0.0f, 0},
          Case{"enemy spell", true, Blow::Spell, 0.0f, 0},
          Case{"ally spell too late", false, Blow::Spell, 3.1f, 0}})
    {
        SCOPED_TRACE(c.name);
        AHeroicEntity& brutos = MakeHero(std::string("brutos ") + c.name, CombatSide::Player, 0.0f);
        AHeroicEntity& ally = MakeHero(std::string("ally ") + c.name, CombatSide::Player, 1.0f);
        ALivingEntity& shaken = Make(std::string("shaken ") + c.name, CombatSide::Enemy, 2.0f);
        ALivingEntity& rival = Make(std::string("rival ") + c.name, CombatSide::Enemy, 3.0f);
        Cast(brutos, DirectSpell(nullptr, {mark->effectInfo}), shaken);
        ASSERT_EQ(shaken.m_marks.size(), 1u);
        const Ledger& ledger = Watch(shaken);
        RunSeconds(c.wait);
        const SpellInfo& blow = BlowSpell(c.blow);
        Cast(c.enemyStrikes ? static_cast<ALivingEntity&>(rival) : ally, blow, shaken);
        Cast(c.enemyStrikes ? static_cast<ALivingEntity&>(rival) : ally, blow, shaken);
        const auto aftershocks = std::count_if(ledger.losses.begin(), ledger.losses.end(),
                                               [&](const auto& loss) { return loss.first == &brutos; });
        EXPECT_EQ(static_cast<std::size_t>(aftershocks), c.aftershocks);
        EXPECT_EQ(LossesOf(ledger, 20), 2u);
    }
}

// The test marks, one per `who`, each on an enemy of their source (or, for the ally-hero ones, on
// an ally too), struck on-hit by each fighter in turn: the tap (11) comes only for the hitters the
// `who` lets through, and once even when two entries match.
TEST_F(StatusScene, MarkWhoSelectsTheHittersThatFireIt)
{
    AHeroicEntity& source = MakeHero("source", CombatSide::Player, 0.0f);
    AHeroicEntity& allyHero = MakeHero("ally hero", CombatSide::Player, 1.0f);
    ALivingEntity& allyUnit = Make("ally unit", CombatSide::Player, 2.0f);
    AHeroicEntity& enemyHero = MakeHero("enemy hero", CombatSide::Enemy, 5.0f);
    ALivingEntity& enemyUnit = Make("enemy unit", CombatSide::Enemy, 6.0f);
    ALivingEntity& foe = Make("foe", CombatSide::Enemy, 4.0f, 100000);
    ALivingEntity& friendly = Make("friendly", CombatSide::Player, 3.0f, 100000);
    const std::vector<std::pair<const char*, ALivingEntity*>> hitters{{"source", &source},
                                                                      {"ally hero", &allyHero},
                                                                      {"ally unit", &allyUnit},
                                                                      {"enemy hero", &enemyHero},
                                                                      {"enemy unit", &enemyUnit}};
    struct Case
    {
        const char* mark;
        bool onFriendly;
        std::set<std::string> firing;
    };
    for (const Case& c : {
             Case{"E.FixtureStatus.MarkSelf", false, {"source"}},
             Case{"E.FixtureStatus.MarkEnemy", false, {"enemy hero", "enemy unit"}},
             Case{"E.FixtureStatus.MarkEnemyHero", false, {"source", "ally hero", "enemy hero"}},
             Case{"E.FixtureStatus.MarkEnemyHero", true, {}},
             Case{"E.FixtureStatus.MarkAllyHero", false, {}},
             Case{"E.FixtureStatus.MarkAllyHero", true, {"source", "ally hero", "enemy hero"}},
             Case{"E.FixtureStatus.MarkAllyHeroOrAnyone",
                  false,
                  {"source", "ally hero", "ally unit", "enemy hero", "enemy unit"}},
             Case{"E.FixtureStatus.MarkAllyHeroOrAnyone",
                  true,
                  {"source", "ally hero", "ally unit", "enemy hero", "enemy unit"}},
         })
    {
        ALivingEntity& marked = c.onFriendly ? friendly : foe;
        const SpellInfo& marking = Carrying({c.mark});
        const SpellInfo& strike = BlowSpell(Blow::OnHit);
        Ledger& ledger = Watch(marked);
        for (const auto& [name, hitter] : hitters)
        {
            SCOPED_TRACE(std::string(c.mark) +
                         (c.onFriendly ? " on an ally, hit by " : " on an enemy, hit by ") + name);
            marked.m_marks.clear();
            ledger.losses.clear();
            Cast(source, marking, marked);
            Cast(*hitter, strike, marked);
            EXPECT_EQ(LossesOf(ledger, 11, &source), c.firing.contains(name) ? 1u : 0u);
            EXPECT_EQ(marked.m_marks.empty(), c.firing.contains(name));
        }
    }
}

// --- Buffs -----------------------------------------------------------------------------------------

// Psilo's domination overcharges an enemy hero for three seconds: it gains no energy, neither
// handed to it nor from the blows it takes, and it is silenced as long; then both end.
TEST_F(StatusScene, DominateOverchargesAndSilencesForThreeSeconds)
{
    AHeroicEntity& psilo = MakeHero("psilo", CombatSide::Player, 0.0f);
    AHeroicEntity& victim = MakeHero("victim", CombatSide::Enemy, 2.0f);
    const SpellInfo& blow = BlowSpell(Blow::Plain);
    Cast(psilo, Spell("Psilo.Dominate"), victim);
    EXPECT_TRUE(victim.IsOvercharged());
    EXPECT_TRUE(victim.HaveAtLeastCrowdControlOfType({CrowdControl2::Type::Silence}));
    victim.GainEnergy(30.0f);
    Cast(psilo, blow, victim);
    EXPECT_EQ(victim.CurrentEnergy(), 0.0f);

    RunSeconds(3.1f);
    EXPECT_FALSE(victim.IsOvercharged());
    EXPECT_FALSE(victim.HaveAtLeastCrowdControlOfType({CrowdControl2::Type::Silence}));
    victim.GainEnergy(30.0f);
    EXPECT_EQ(victim.CurrentEnergy(), 30.0f);
    Cast(psilo, blow, victim);
    EXPECT_GT(victim.CurrentEnergy(), 30.0f);
}

// --- Cleanse ---------------------------------------------------------------------------------------

// One tick of Lyra's sanctuary on an ally weighed down by every kind of status: the controls, the
// negative stat, the debuff, the poison and the marks go; the positive stat, the immortality and
// the heal over time stay.
TEST_F(StatusScene, SanctuaryCleansesAnAllysNegativeEffectsOnly)
{
    AHeroicEntity& lyra = MakeHero("lyra", CombatSide::Player, 0.0f);
    AHeroicEntity& ally = MakeHero("ally", CombatSide::Player, 1.0f);
    ALivingEntity& enemy = Make("enemy", CombatSide::Enemy, 3.0f);
    ally.m_currentHp = 500;
    Cast(enemy,
         Carrying({"E.Brutos.QuakeRoot", "E.Psilo.Silence", "E.Psilo.Slow", "E.Psilo.Overcharged",
                   "E.Slime.Poison", "E.Neit.Mark", "E.FixtureStatus.MarkSelf"}),
         ally);
    Cast(lyra, Carrying({"E.Brutos.Harden", "E.Lyra.LastRitesImmortality", "E.Lyra.Regrowth"}), ally);
    ASSERT_EQ(ally.m_allCrowdControl.size(), 2u);
    ASSERT_EQ(ally.m_marks.size(), 2u);
    ASSERT_EQ(ally.m_dots.size(), 2u);

    const SpellInfo& sanctuary = Spell("Lyra.Sanctuary");
    SpellInfo& tick = DirectSpell(nullptr, {});
    tick.aoe.effects2 = sanctuary.aoe.effects2;
    Cast(lyra, tick, ally);

    EXPECT_TRUE(ally.m_allCrowdControl.empty());
    EXPECT_TRUE(ally.m_marks.empty());
    EXPECT_FALSE(ally.HasStatModification(StatsModification::Stat::Speed, Sign::Negative));
    EXPECT_TRUE(ally.HasStatModification(StatsModification::Stat::Armor, Sign::Positive));
    EXPECT_FALSE(ally.IsOvercharged());
    EXPECT_TRUE(ally.IsImmortal());
    ASSERT_EQ(ally.m_dots.size(), 1u);
    EXPECT_EQ(ally.m_dots[0]->m_type, Dot::Type::Heal);
}

// --- Stat modifications ----------------------------------------------------------------------------

// Each authored modification cast several times on a fresh fighter (armour 0, attack speed 1,
// heal and damage-taken multipliers 1), then left alone for a while: cumulative ones add up to
// their cap, the others keep one amount; timed ones end, permanent ones stay.
TEST_F(StatusScene, StatModificationsStackToTheirCapAndLastAsAuthored)
{
    using Read = std::function<float(const ALivingEntity&)>;
    const Read armor = [](const ALivingEntity& e) { return e.Armor(); };
    const Read attackSpeed = [](const ALivingEntity& e) { return e.AttackSpeed(); };
    const Read healMultiplier = [](const ALivingEntity& e) { return e.HealMultiplier(); };
    const Read damageTaken = [](const ALivingEntity& e) { return e.DamageTakenMultiplier(); };
    struct Case
    {
        const char* effect;
        Read read;
        std::vector<float> afterEachCast;
        float wait;
        float afterWait;
    };
    for (const Case& c : {
             // Flat +10 a cast, capped at 60 flat, for 5 s from the last cast.
             Case{"E.Brutos.Harden", armor, {10, 20, 30, 40, 50, 60, 60}, 5.1f, 0.0f},
             // +15% a cast, capped at 60% of the base, for good.
             Case{"E.Runar.Scavenge", attackSpeed, {1.15f, 1.3f, 1.45f, 1.6f, 1.6f}, 60.0f, 1.6f},
             // +20% once, for good.
             Case{"E.Lyra.Blessing", healMultiplier, {1.2f, 1.2f}, 60.0f, 1.2f},
             // -30% damage taken for 4 s.
             Case{"E.Brutos.Guard", damageTaken, {0.7f, 0.7f}, 4.1f, 1.0f},
         })
    {
        SCOPED_TRACE(c.effect);
        ALivingEntity& fighter = Make(std::string("fighter ") + c.effect, CombatSide::Player, 0.0f);
        const SpellInfo& spell = Carrying({c.effect});
        for (std::size_t i = 0; i < c.afterEachCast.size(); ++i)
        {
            Cast(fighter, spell, fighter);
            EXPECT_NEAR(c.read(fighter), c.afterEachCast[i], 1e-4f) << "after cast " << i + 1;
        }
        RunSeconds(c.wait);
        EXPECT_NEAR(c.read(fighter), c.afterWait, 1e-4f);
    }
}

// Where the modified multipliers are read: Brutos' guard lets a 100 blow through as 70, Lyra's
// blessing turns a heal of 100 into 120.
TEST_F(StatusScene, GuardAndBlessingChangeWhatBlowsAndHealsDo)
{
    ALivingEntity& guarded = Make("guarded", CombatSide::Player, 0.0f);
    ALivingEntity& blessed = Make("blessed", CombatSide::Player, 1.0f);
    ALivingEntity& enemy = Make("enemy", CombatSide::Enemy, 3.0f);
    blessed.m_currentHp = 500;
    Cast(guarded, Carrying({"E.Brutos.Guard"}), guarded);
    Cast(blessed, Carrying({"E.Lyra.Blessing"}), blessed);
    Cast(enemy, DirectSpell(nullptr, {&DamageEffect(100.0f)}), guarded);
    EXPECT_EQ(guarded.m_currentHp, 1000 - 70);
    HealInfo& heal = Effect<HealInfo>();
    heal.valueScaling = Value(100.0f);
    Cast(blessed, DirectSpell(nullptr, {&heal}), blessed);
    EXPECT_EQ(blessed.m_currentHp, 500 + 120);
}

// --- Shields ---------------------------------------------------------------------------------------

// Brutos' bulwark holds a tenth of his hit points and gives +25 armour while it holds; Lyra's last
// rites shield holds her ability power and gives nothing else. Two 60 true blows: the first is
// absorbed, the second breaks the shield, and the armour goes with it.
TEST_F(StatusScene, ShieldsHoldTheirValueAndTheirStatsOnlyWhileTheyLast)
{
    struct Case
    {
        const char* effect;
        std::int32_t casterAbilityPower;
        std::int32_t shield;
        float armorWhileHeld;
    };
    for (const Case c :
         {Case{"E.Brutos.Shield", 0, 100, 25.0f}, Case{"E.Lyra.LastRitesShield", 90, 90, 0.0f}})
    {
        SCOPED_TRACE(c.effect);
        AHeroicEntity& caster = MakeHero(std::string("caster ") + c.effect, CombatSide::Player, 0.0f);
        ALivingEntity& enemy = Make(std::string("enemy ") + c.effect, CombatSide::Enemy, 3.0f);
        caster.m_abilityPower = c.casterAbilityPower;
        Cast(caster, Carrying({c.effect}), caster);
        EXPECT_EQ(caster.CurrentShield(), c.shield);
        EXPECT_EQ(caster.Armor(), c.armorWhileHeld);
        EXPECT_EQ(caster.m_allStatsModification.size(), c.armorWhileHeld > 0.0f ? 1u : 0u);
        const SpellInfo& blow = DirectSpell(nullptr, {&DamageEffect(60.0f)});
        Cast(enemy, blow, caster);
        EXPECT_EQ(caster.m_currentHp, 1000);
        EXPECT_EQ(caster.Armor(), c.armorWhileHeld);
        Cast(enemy, blow, caster);
        EXPECT_EQ(caster.CurrentShield(), 0);
        EXPECT_EQ(caster.m_currentHp, 1000 - (120 - c.shield));
        EXPECT_EQ(caster.Armor(), 0.0f);
        EXPECT_TRUE(caster.m_allStatsModification.empty());
    }
}

// --- Sounds ----------------------------------------------------------------------------------------

// Each authored sound plays its library key once per hit of the spell carrying it: Runar's trap
// throw the ranger hit sound, Lyra's mend and Brutos' bulwark the support one.
TEST_F(StatusScene, EachSpellPlaysItsAuthoredSound)
{
    struct Case
    {
        const char* spell;
        bool onEnemy;
        const char* sound;
    };
    for (const Case c :
         {Case{"Runar.SnareTrap", true, "HitSoundRanger"}, Case{"Lyra.Mend", false, "HitSoundSupport"},
          Case{"Brutos.Bulwark", false, "HitSoundSupport"}})
    {
        SCOPED_TRACE(c.spell);
        AHeroicEntity& caster = MakeHero(std::string("caster ") + c.spell, CombatSide::Player, 0.0f);
        ALivingEntity& enemy = Make(std::string("enemy ") + c.spell, CombatSide::Enemy, 3.0f);
        sounds.played.clear();
        Cast(caster, Spell(c.spell), c.onEnemy ? static_cast<ASensibleEntity&>(enemy) : caster);
        EXPECT_EQ(sounds.played, std::vector<std::string>{c.sound});
    }
}

// --- Spell visuals ---------------------------------------------------------------------------------

class RecordingSpellVisuals final : public ASpellVisuals
{
public:
    struct Shown
    {
        std::string id;
        Vec3 position;
        float duration;
    };
    void PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3, AEntity*, AEntity*, float,
                         std::int32_t) override
    {
        shown.push_back({info.name, position, info.duration});
    }
    void PlayParticleAt(const std::string&, Vec3) override {}
    std::vector<Shown> shown;
};

// Yola's soul harvest on a field with the real combat manager (whose areas it needs): the fallen
// enemies lie away from her, one living enemy stands by the first.
class HarvestScene : public ::testing::Test
{
protected:
    HarvestScene()
    {
        fight.spellExecutor = &executor;
        CombatManager::Ports ports;
        ports.spellVisuals = &visuals;
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, ports);
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
    }

    template <typename T>
    T& Put(const std::string& name, CombatSide side, float x, float y, bool fallen = false)
    {
        Object* object = engine.CreateObject(name, &manager->GetObject());
        object->transform().SetPosition({x, y, 0.0f});
        T* entity = object->AddComponent<T>(fight, *manager);
        entity->m_hp = 1000;
        entity->m_currentHp = fallen ? 0 : 1000;
        entity->SetEntitySide(side);
        entity->m_mouvementSpeed = 0.0f;
        entity->m_attackSpeed = 0.0f;
        if constexpr (std::is_base_of_v<AHeroicEntity, T>)
            entity->m_passiveInfo = &noPassive;
        // The chest stands above the feet, so that the two anchors differ.
        Object* pivot = engine.CreateObject("pivot", object);
        pivot->transform().localPosition = Vec3(0.0f, 0.8f, 0.0f);
        entity->pivotTransform = Ref<Object>(pivot);
        manager->SideList(side).emplace_back(entity);
        return *entity;
    }

    LogCapture quiet;
    std::vector<std::string> errors;
    std::unique_ptr<CombatContent> content =
        CombatContent::LoadFolder(ContentFolder::Path() / "combat", errors);
    FightContext fight{5};
    SpellExecutor executor;
    RecordingSpellVisuals visuals;
    PassiveInfo noPassive;
    // Last, so that the fight objects go before what they point at.
    Engine engine;
    CombatManager* manager = nullptr;
};

// The harvest's visual shows once per fallen enemy, for its second, at Yola's feet (not where the
// fallen lie, nor at the enemy standing by).
TEST_F(HarvestScene, SoulHarvestsVisualStandsAtYolasFeet)
{
    ASSERT_TRUE(content && errors.empty()) << (errors.empty() ? "" : errors.front());
    auto& yola = Put<YolaEntity>("Yola", CombatSide::Player, -2.0f, 1.0f);
    auto& first = Put<ALivingEntity>("Fallen", CombatSide::Enemy, 2.0f, 0.0f, true);
    auto& second = Put<ALivingEntity>("OtherFallen", CombatSide::Enemy, 7.0f, -1.0f, true);
    Put<ALivingEntity>("Standing", CombatSide::Enemy, 3.0f, 0.0f);
    first.SetCurrentEntityState(EntityState::Dead);
    second.SetCurrentEntityState(EntityState::Dead);
    const SpellInfo* harvest = content->FindSpell("Yola.SoulHarvest");
    ASSERT_NE(harvest, nullptr);
    const auto targets =
        yola.ReadSpellTarget(harvest->targetingInfo, nullptr, yola.PivotPosition(), nullptr, nullptr);
    ASSERT_TRUE(targets.has_value());
    ASSERT_EQ(targets->size(), 2u);
    yola.ExecuteSpellAOE(*harvest, *targets, &yola, 0, nullptr);
    engine.RunFrames(2);
    const Vec3 feet = ALivingEntity::AnchorPosition(yola, VisualPosition::Feet);
    ASSERT_GT(ALivingEntity::AnchorPosition(yola, VisualPosition::Chest).y, feet.y + 0.5f);
    ASSERT_EQ(visuals.shown.size(), 2u);
    for (const auto& shown : visuals.shown)
    {
        EXPECT_EQ(shown.id, "E.Yola.HarvestVisual");
        EXPECT_EQ(shown.duration, 1.0f);
        EXPECT_NEAR(shown.position.x, feet.x, 1e-4f);
        EXPECT_NEAR(shown.position.y, feet.y, 1e-4f);
    }
}

// --- In a fight ------------------------------------------------------------------------------------

class MarksAndStatusFightTest : public ::testing::Test
{
protected:
    ShippedFight shipped;
};

// The sounds reach the fight's trace: with Lyra in the squad her mends play the support sound,
// which nobody else in that fight plays.
TEST_F(MarksAndStatusFightTest, LyrasMendSoundIsInTheTrace)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        std::vector<HeadlessFight::HeroChoice> squad;
        bool supportSound;
    };
    for (const Case& c : {Case{{{"Kops", 5}, {"Lyra", 5}}, true}, Case{{{"Kops", 5}}, false}})
    {
        const auto outcome = shipped.Fight(1, 2, c.squad);
        EXPECT_EQ(outcome.Saw(" sound HitSoundSupport\n"), c.supportSound) << c.squad.size();
    }
}

// In a fight, each bulwark Brutos raises comes on one frame with its support sound and its guard
// (stat 18, damage taken, negative 30%); the first also brings the shield's armour (stat 1, +25).
TEST_F(MarksAndStatusFightTest, BulwarkArrivesWithItsGuardArmourAndSound)
{
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    const auto outcome = shipped.Fight(2, 1, {{"Brutos", 12}, {"Kops", 12}});
    const auto shields = TraceLines(outcome.trace, "shield", "Brutos");
    ASSERT_FALSE(shields.empty()) << outcome.trace.events;
    const auto onFrame = [&outcome](std::uint64_t frame, const std::string& text)
    { return outcome.Saw("\n" + std::to_string(frame) + " " + text + "\n"); };
    for (const TraceLine& shield : shields)
    {
        EXPECT_TRUE(onFrame(shield.frame, "sound HitSoundSupport")) << shield.frame;
        EXPECT_TRUE(onFrame(shield.frame, "stat Brutos 18 1 30.000000")) << shield.frame;
    }
    EXPECT_TRUE(onFrame(shields.front().frame, "stat Brutos 1 0 25.000000"));
}

// The slowed fixture fighter keeps slowing itself (speed -50% for 1000 s) with every attack. Next
// to Lyra, her sanctuary takes the slow off on each of its ticks, within its three seconds after
// each of her casts; with Kops instead, it stays until the fight is won.
TEST(MarksAndStatusFixtureFightTest, SanctuaryTakesASlowOffAnAlly)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    struct Case
    {
        const char* partner;
        std::int32_t level;
        std::size_t fewestCleanses;
        std::size_t mostCleanses;
    };
    for (const Case c : {Case{"Lyra", 20, 3, 1000}, Case{"Kops", 1, 0, 0}})
    {
        SCOPED_TRACE(c.partner);
        bool slowed = false;
        std::vector<std::uint64_t> cleansed;
        const auto outcome =
            shipped.Fight(1, 2, {{"FixtureStatusSlowed", 1}, {c.partner, c.level}}, 1,
                          [&](std::uint64_t frame, const ACombatManager& manager)
                          {
                              for (const Ref<ASensibleEntity>& entity : manager.playerEntities)
                                  if (entity && entity->id == "FixtureStatusSlowed")
                                  {
                                      const bool now = entity->HasStatModification(
                                          StatsModification::Stat::Speed, Sign::Negative);
                                      if (slowed && !now)
                                          cleansed.push_back(frame);
                                      slowed = now;
                                  }
                          });
        // The winners' celebration cleanses everything on the last frame.
        const auto last = outcome.summary["frames"].get<std::uint64_t>();
        std::erase(cleansed, last);
        EXPECT_GE(cleansed.size(), c.fewestCleanses);
        EXPECT_LE(cleansed.size(), c.mostCleanses);
        std::vector<std::uint64_t> casts;
        for (const TraceLine& cast : TraceLines(outcome.trace, "cast", "Lyra"))
            casts.push_back(cast.frame);
        for (const std::uint64_t frame : cleansed)
            EXPECT_TRUE(std::any_of(casts.begin(), casts.end(),
                                    [frame](std::uint64_t cast)
                                    { return frame > cast && frame <= cast + 240; }))
                << "cleansed on frame " << frame;
    }
}

// Izael's burst flash waits a tenth of a second: carried by the flasher's jabs on level 1-2's
// wolf, each flash shows six frames after a jab, at the wolf's chest as it stood when that frame began.
TEST(MarksAndStatusFixtureFightTest, TheBurstFlashShowsATenthOfASecondLate)
{
    ShippedFight shipped{true};
    ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    std::map<std::uint64_t, Vec3> wolfChest;
    const auto outcome = shipped.Fight(1, 2, {{"FixtureStatusFlasher", 1}}, 1,
                                       [&](std::uint64_t frame, const ACombatManager& manager)
                                       {
                                           for (const Ref<ASensibleEntity>& entity : manager.enemyEntities)
                                               if (entity && entity->id == "MonsterWolf")
                                                   wolfChest[frame] = ALivingEntity::AnchorPosition(
                                                       *entity, VisualPosition::Chest);
                                       });
    std::set<std::uint64_t> jabs;
    for (const TraceLine& jab : TraceLines(outcome.trace, "damage", "FixtureStatusFlasher"))
        jabs.insert(jab.frame);
    const auto flashes = TraceLines(outcome.trace, "visual", "E.Izael.BurstFlash");
    ASSERT_GE(flashes.size(), 3u) << outcome.trace.events;
    for (const TraceLine& flash : flashes)
    {
        EXPECT_FALSE(jabs.contains(flash.frame)) << flash.frame;
        EXPECT_TRUE(jabs.contains(flash.frame - 6) || jabs.contains(flash.frame - 5)) << flash.frame;
        ASSERT_TRUE(wolfChest.contains(flash.frame - 1));
        EXPECT_NEAR(std::stof(flash.fields.at(0)), wolfChest[flash.frame - 1].x, 0.006f) << flash.frame;
        EXPECT_NEAR(std::stof(flash.fields.at(1)), wolfChest[flash.frame - 1].y, 0.006f) << flash.frame;
    }
}

} // namespace
} // namespace ostrel::testing
