// Each kind of effect landing on its target: critical rolls, stealing, marks, movement end
// points on a small battlefield, summon placement.
#include "LivingFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::testing
{
namespace
{

class EffectApplicationTest : public LivingFixture
{
protected:
    EffectApplicationTest()
        : caster(Make("caster", CombatSide::Player, 0.0f)), target(Make("target", CombatSide::Enemy, 2.0f))
    {
    }

    ALivingEntity& caster;
    ALivingEntity& target;
};

TEST_F(EffectApplicationTest, CriticalChanceBonusAddsToTheCastersChance)
{
    caster.m_criticalChance = 20.0f;
    caster.m_criticalDamage = 2.0f;
    DamageInfo& damage = DamageEffect(100.0f);
    damage.disableCrit = false;
    damage.other = DamageInfo::Other::CriticalChance;
    damage.otherValueScaling = Value(30.9f); // floored to 30
    for (int i = 0; i < 40; ++i)
    {
        target.m_currentHp = 1000;
        Random probe = fight.random;
        const bool critical = probe.Float0to100Inclusive() <= 50.0f;
        caster.ApplyDamage(target, damage, false, 0, 0, nullptr);
        EXPECT_EQ(target.m_currentHp, critical ? 800 : 900);
    }

    // Without critical hits no roll is made at all.
    damage.disableCrit = true;
    caster.m_criticalChance = 100.0f;
    const std::uint64_t draws = fight.random.DrawCount();
    target.m_currentHp = 1000;
    caster.ApplyDamage(target, damage, false, 0, 0, nullptr);
    EXPECT_EQ(target.m_currentHp, 900);
    EXPECT_EQ(fight.random.DrawCount(), draws);
}

TEST_F(EffectApplicationTest, LeechHealsTheCasterAndDelayWaits)
{
    caster.m_currentHp = 500;
    DamageInfo& leech = DamageEffect(100.0f);
    leech.other = DamageInfo::Other::Leech;
    leech.otherValueScaling = Value(0.5f);
    caster.ApplyDamage(target, leech, false, 0, 0, nullptr);
    EXPECT_EQ(caster.m_currentHp, 550);

    DamageInfo& delayed = DamageEffect(10.0f);
    delayed.other = DamageInfo::Other::Delay;
    delayed.otherValueScaling = Value(1.0f);
    caster.ApplyDamage(target, delayed, false, 0, 0, nullptr);
    EXPECT_EQ(target.m_currentHp, 900);
    RunSeconds(1.1f);
    EXPECT_EQ(target.m_currentHp, 890);
}

TEST_F(EffectApplicationTest, StealingMovesTheStatFromTargetToCaster)
{
    struct Case
    {
        StatsModification::Type stealType;
        float casterArmor;
    };
    // The caster gets what the target lost (20 of 100), as flat armour or as 20 % of its own.
    for (const Case c :
         {Case{StatsModification::Type::Flat, 70.0f}, Case{StatsModification::Type::Percentage, 60.0f}})
    {
        ALivingEntity& thief = Make("thief", CombatSide::Player, 0.0f);
        ALivingEntity& victim = Make("victim", CombatSide::Enemy, 1.0f);
        thief.m_armor = 50.0f;
        victim.m_armor = 100.0f;
        StatsModificationInfo& steal = Effect<StatsModificationInfo>();
        steal.stat = StatsModification::Stat::Armor;
        steal.sign = Sign::Negative;
        steal.type = StatsModification::Type::Percentage;
        steal.isStealing = true;
        steal.stealType = c.stealType;
        steal.valueScaling = Value(20.0f);
        steal.durationScaling = Value(5.0f);
        EXPECT_FLOAT_EQ(thief.ApplyStatModification(victim, steal, false, 0, 0), 5.0f);
        EXPECT_FLOAT_EQ(victim.Armor(), 80.0f);
        EXPECT_FLOAT_EQ(thief.Armor(), c.casterArmor);
    }
}

TEST_F(EffectApplicationTest, MarkKindsSetDurationAndMaximum)
{
    const SpellInfo& burst = DirectSpell(Targeting(TargetingInfo::QuickTarget::Self), {&DamageEffect(50.0f)});
    MarkInfo& mark = Effect<MarkInfo>();
    mark.spellToCastInfo = &burst;
    mark.maxCountScaling = Value(3.0f);
    mark.durationScaling = Value(4.0f);

    // A count mark without events fires on its third stack.
    mark.type = MarkInfo::Type::Count;
    for (int i = 0; i < 3; ++i)
        caster.ApplyMark(target, mark, false, 0, nullptr);
    EXPECT_EQ(target.m_currentHp, 950);

    // A duration mark has no stack maximum (full from the start) and expires; a count mark stays.
    MarkInfo& timed = Effect<MarkInfo>();
    timed.spellToCastInfo = &DirectSpell(Targeting(TargetingInfo::QuickTarget::Self), {&DamageEffect(7.0f)});
    timed.type = MarkInfo::Type::Duration;
    timed.durationScaling = Value(4.0f);
    timed.maxCountScaling = Value(3.0f);
    caster.ApplyMark(target, timed, false, 0, nullptr);
    caster.ApplyMark(target, mark, false, 0, nullptr);
    ASSERT_EQ(target.m_marks.size(), 2u);
    EXPECT_EQ(target.m_marks[0]->maximumCount, 0);
    EXPECT_FLOAT_EQ(target.m_marks[0]->duration, 4.0f);
    EXPECT_EQ(target.m_marks[1]->maximumCount, 3);
    EXPECT_LT(target.m_marks[1]->duration, 0.0f);
}

TEST_F(EffectApplicationTest, MarkWhoseSpellMarksAgainIsBounded)
{
    // Two stacks fire the mark; its spell hits and stacks the same mark again while it fires.
    MarkInfo& mark = Effect<MarkInfo>();
    mark.type = MarkInfo::Type::Count;
    mark.maxCountScaling = Value(1.0f);
    SpellInfo& echo = DirectSpell(Targeting(TargetingInfo::QuickTarget::Self), {&DamageEffect(1.0f), &mark});
    mark.spellToCastInfo = &echo;
    target.m_hp = target.m_currentHp = 100000;

    caster.ApplyMark(target, mark, false, 0, nullptr);
    caster.ApplyMark(target, mark, false, 0, nullptr);
    EXPECT_GT(target.m_currentHp, 100000 - 100);
    EXPECT_LT(target.m_currentHp, 100000);
}

TEST_F(EffectApplicationTest, SetTargetForcesOneSideToTheOther)
{
    SetTargetInfo taunt;
    taunt.who = SetTargetInfo::Who::Affected;
    caster.ApplySetTarget(target, taunt);
    EXPECT_EQ(target.GetTarget(), &caster);
    EXPECT_EQ(target.CurrentStateMachine(), ALivingEntity::EntityStateMachine::Moving);

    taunt.who = SetTargetInfo::Who::Self;
    caster.ApplySetTarget(target, taunt);
    EXPECT_EQ(caster.GetTarget(), &target);
    EXPECT_EQ(caster.CurrentStateMachine(), ALivingEntity::EntityStateMachine::Moving);
}

TEST_F(EffectApplicationTest, MovementEndPointsStayOnTheBattlefieldAndAlwaysEnd)
{
    manager->borderMin = Vec2(-5.0f, -2.0f);
    manager->borderMax = Vec2(5.0f, 2.0f);
    const Vec3 right(1.0f, 0.0f, 0.0f);
    struct Case
    {
        Vec3 start;
        float distance;
        Vec3 clamped;
    };
    for (const Case c : {
             Case{Vec3(0.0f, 0.0f, 0.0f), 3.0f, Vec3(3.0f, 0.0f, 0.0f)},
             Case{Vec3(4.0f, 0.0f, 0.0f), 2.0f, Vec3(4.0f + 2.0f - 1.2f, 0.0f, 0.0f)},
             // A dash that would end behind the caster, off the field: pulled back toward the start.
             Case{Vec3(-4.0f, 0.0f, 0.0f), -2.0f, Vec3(-4.0f - 2.0f + 1.2f, 0.0f, 0.0f)},
             // Starting off the field and moving further out: nothing fits, the mover stays.
             Case{Vec3(9.0f, 0.0f, 0.0f), 1.0f, Vec3(9.0f, 0.0f, 0.0f)},
             Case{Vec3(9.0f, 0.0f, 0.0f), -1.0e9f, Vec3(9.0f, 0.0f, 0.0f)},
         })
    {
        const Vec3 end = ALivingEntity::ClampMovementEndPosition(*manager, c.start, right, c.distance);
        EXPECT_NEAR(end.x, c.clamped.x, 1e-4f) << c.start.x << " " << c.distance;
        EXPECT_NEAR(end.y, c.clamped.y, 1e-4f);
    }

    // Turning: out of the field to the right, turned until inside, same length.
    const Vec3 turned =
        ALivingEntity::ComputeMovementEndPosition(*manager, Vec3(4.0f, 0.0f, 0.0f), right, 3.0f);
    EXPECT_TRUE(manager->InsideBorder(turned));
    EXPECT_NEAR(Vec3::Distance(turned, Vec3(4.0f, 0.0f, 0.0f)), 3.0f, 1e-4f);
    const Vec3 stuck =
        ALivingEntity::ComputeMovementEndPosition(*manager, Vec3(40.0f, 0.0f, 0.0f), right, 1.0f);
    EXPECT_FLOAT_EQ(stuck.x, 40.0f);
}

TEST_F(EffectApplicationTest, PullEndsTheTargetTheMovementDistanceFromTheCaster)
{
    target.GetTransform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));
    MovementInfo& pull = Effect<MovementInfo>();
    pull.who = MovementInfo::Who::Affected;
    pull.direction = MovementInfo::Direction::Toward;
    pull.movement.distance = 1.0f;
    pull.movement.speedOrDuration = 6.0f;
    caster.ApplyMovement(target, caster, pull, SpellInfo::AreaOfEffect{});
    ASSERT_EQ(manager->moves.size(), 1u);
    EXPECT_EQ(manager->moves[0].mover, &target);
    EXPECT_NEAR(manager->moves[0].end.x, 1.0f, 1e-5f);
    EXPECT_NEAR(manager->moves[0].duration, 0.5f, 1e-5f);

    // A rooted caster does not dash.
    CrowdControlInfo root;
    root.type = CrowdControl2::Type::Root;
    caster.AddCrowdControl(std::make_shared<CrowdControl2>(1.0f, root));
    pull.who = MovementInfo::Who::Self;
    caster.ApplyMovement(target, caster, pull, SpellInfo::AreaOfEffect{});
    EXPECT_EQ(manager->moves.size(), 1u);
}

TEST_F(EffectApplicationTest, SummonOffsetIsMirroredByTheCastersFacing)
{
    Object* model = engine.CreateObject("model", &caster.GetObject());
    caster.modelTransform = model;
    InvocationInfo& summon = Effect<InvocationInfo>();
    summon.invocationTemplate = "wolf";
    summon.offset = {1.0f, 0.5f};
    summon.durationScaling = Value(6.0f);

    caster.ApplyInvocation(target, summon, false, 0);
    model->transform().localScale = Vec3(-1.0f, 1.0f, 1.0f);
    caster.ApplyInvocation(target, summon, false, 0);
    ASSERT_EQ(manager->invocations.size(), 2u);
    EXPECT_FLOAT_EQ(manager->invocations[0].position.x, 3.0f);
    EXPECT_FLOAT_EQ(manager->invocations[0].position.y, 0.5f);
    EXPECT_FLOAT_EQ(manager->invocations[1].position.x, 1.0f);
    EXPECT_FLOAT_EQ(manager->invocations[1].position.y, -0.5f);
    EXPECT_EQ(manager->invocations[0].reference, &target);
    EXPECT_FLOAT_EQ(manager->invocations[0].duration, 6.0f);
}

} // namespace
} // namespace ostrel::testing
