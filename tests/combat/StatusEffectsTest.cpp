#include "CombatFixture.h"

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

} // namespace
} // namespace ostrel::testing
