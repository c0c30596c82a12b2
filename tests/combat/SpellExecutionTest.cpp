// The spell pipeline: targets, shared hit lists, dodge and chance rolls in their order, scaled
// values, spell ranks and follow-up spells.
#include "LivingFixture.h"

#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel::testing
{
namespace
{

class SpellExecutionTest : public LivingFixture
{
protected:
    SpellExecutionTest()
        : caster(Make("caster", CombatSide::Player, 0.0f)), first(Make("first", CombatSide::Enemy, 1.0f)),
          second(Make("second", CombatSide::Enemy, 2.0f))
    {
    }

    void Cast(const SpellInfo& spell, std::vector<ASensibleEntity*> targets)
    {
        EntityList list;
        for (ASensibleEntity* target : targets)
            list.emplace_back(target);
        caster.ExecuteSpellAOE(spell, list, &caster, 0, nullptr);
    }

    ALivingEntity& caster;
    ALivingEntity& first;
    ALivingEntity& second;
};

TEST_F(SpellExecutionTest, TwoTargetsAreHitInsideTheCastSharingOneList)
{
    // 100 plus 50 per entity hit before this one.
    DamageInfo& damage = DamageEffect(100.0f);
    ScalingInfo& rule = rules.emplace_back();
    rule.isCondtionalyModified = true;
    rule.conditionalValueModifier.condition = ScalingInfo::Condition::HitCount;
    damage.valueScaling.scalingInfo = &rule;
    damage.valueScaling.baseValue = 100.0f;
    damage.valueScaling.conditionalScaling = Simple(0.5f);
    const SpellInfo& spell = DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&damage});

    Cast(spell, {&first, &second});
    EXPECT_EQ(first.m_currentHp, 1000 - 100);
    EXPECT_EQ(second.m_currentHp, 1000 - 150);
}

TEST_F(SpellExecutionTest, DodgeSkipsEveryEffectAndBooksTheDamage)
{
    first.m_dodgeChance = 100.0f;
    HealInfo& heal = Effect<HealInfo>();
    heal.valueScaling = Value(50.0f);
    StatsModificationInfo& slow = Effect<StatsModificationInfo>();
    slow.stat = StatsModification::Stat::Speed;
    slow.sign = Sign::Negative;
    slow.valueScaling = Value(1.0f);
    slow.durationScaling = Value(3.0f);
    const SpellInfo& spell = DirectSpell(nullptr, {&DamageEffect(80.5f), &heal, &slow}, true);
    int dodges = 0;
    first.onDodge.Add([&] { ++dodges; });
    first.m_currentHp = 500;

    Cast(spell, {&first});
    EXPECT_EQ(dodges, 1);
    EXPECT_EQ(first.m_currentHp, 500);
    EXPECT_TRUE(first.m_allStatsModification.empty());
    EXPECT_FLOAT_EQ(first.entityAnalytics->damageDodged, 80.0f);
}

TEST_F(SpellExecutionTest, RandomDrawsOfOneHitComeInTheirOrder)
{
    // Dodge roll, then the chance roll of the damage, its critical roll, then the heal's.
    DamageInfo& damage = DamageEffect(10.0f);
    damage.disableCrit = false;
    damage.chanceScaling = Value(100.0f);
    HealInfo& heal = Effect<HealInfo>();
    heal.valueScaling = Value(5.0f);
    const SpellInfo& spell = DirectSpell(nullptr, {&damage, &heal}, true);

    Random expected = fight.random;
    const std::uint64_t before = fight.random.DrawCount();
    Cast(spell, {&first});
    EXPECT_EQ(fight.random.DrawCount() - before, 4u);
    expected.Int0to99();
    expected.Int0to99();
    expected.Float0to100Inclusive();
    expected.Float0to100Inclusive();
    EXPECT_EQ(fight.random.NextUInt32(), expected.NextUInt32());

    // Not dodgeable and no chance rule: only the two critical rolls.
    damage.chanceScaling = {};
    const SpellInfo& plain = DirectSpell(nullptr, {&damage, &heal});
    const std::uint64_t start = fight.random.DrawCount();
    Cast(plain, {&first});
    EXPECT_EQ(fight.random.DrawCount() - start, 2u);
}

TEST_F(SpellExecutionTest, ChanceIsRoundedHalfToEvenAndAppliesBelowIt)
{
    struct Case
    {
        float chance;
        int rounded;
    };
    for (const Case c : {Case{49.5f, 50}, Case{50.5f, 50}, Case{51.5f, 52}, Case{0.0f, 0}, Case{100.0f, 100}})
    {
        SCOPED_TRACE(c.chance);
        DamageInfo& damage = DamageEffect(1.0f);
        damage.chanceScaling = Value(c.chance);
        const SpellInfo& spell = DirectSpell(nullptr, {&damage});
        for (int i = 0; i < 30; ++i)
        {
            Random probe = fight.random;
            const int roll = probe.Int0to99();
            const std::int32_t hp = first.m_currentHp;
            Cast(spell, {&first});
            EXPECT_EQ(first.m_currentHp < hp, roll < c.rounded);
        }
    }
}

TEST_F(SpellExecutionTest, ScaledValues)
{
    caster.m_abilityPower = 200;
    caster.level = 30; // active rank 1, passive rank 0
    ScalingInfo& ranked = rules.emplace_back();
    ranked.isRankScaling = true;
    SpellInfo::Scaling rankScaled;
    rankScaled.scalingInfo = &ranked;
    rankScaled.baseValue = 10.0f;
    rankScaled.rankScaling = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f};
    EXPECT_FLOAT_EQ(caster.ComputeValue(rankScaled, true, 0, nullptr, 0), 15.0f);
    EXPECT_FLOAT_EQ(caster.ComputeValue(rankScaled, false, 0, nullptr, 0), 10.0f);

    EXPECT_FLOAT_EQ(
        caster.ComputeValue(Value(20.0f, ScalingInfo::Ratio::AbilityPower, 50.0f), true, 0, nullptr, 0),
        120.0f);

    // A ratio minimum bounds the multiplier, a flat maximum the result.
    SpellInfo::Scaling bounded = Value(20.0f, ScalingInfo::Ratio::AbilityPower, 10.0f);
    const_cast<ScalingInfo*>(bounded.scalingInfo)->minimum = ScalingInfo::Clamp::Ratio;
    bounded.minimumScaling = Simple(30.0f);
    EXPECT_FLOAT_EQ(caster.ComputeValue(bounded, true, 0, nullptr, 0), 80.0f);
    const_cast<ScalingInfo*>(bounded.scalingInfo)->maximum = ScalingInfo::Clamp::Flat;
    bounded.maximumScaling = Simple(50.0f);
    EXPECT_FLOAT_EQ(caster.ComputeValue(bounded, true, 0, nullptr, 0), 50.0f);

    // Dead enemies that walk and fight count; the base value grows by 1 per dead one.
    SpellInfo::Scaling perDead = Value(10.0f);
    ScalingInfo* rule = const_cast<ScalingInfo*>(perDead.scalingInfo);
    rule->isCondtionalyModified = true;
    rule->conditionalValueModifier = {ScalingInfo::Condition::DeadCount, Side::Enemy};
    perDead.conditionalScaling = Simple(1.0f);
    first.SetCurrentEntityState(EntityState::Dead);
    EXPECT_FLOAT_EQ(caster.ComputeValue(perDead, true, 0, nullptr, 0), 20.0f);

    // A target-based ratio without a target gives 0 instead of reading nothing.
    EXPECT_FLOAT_EQ(
        caster.ComputeValue(Value(5.0f, ScalingInfo::Ratio::TargetHp, 10.0f), true, 0, nullptr, 0), 0.0f);
    EXPECT_FLOAT_EQ(
        caster.ComputeValue(Value(5.0f, ScalingInfo::Ratio::TargetHp, 10.0f), true, 0, &second, 0), 105.0f);
}

TEST_F(SpellExecutionTest, SpellRanksFollowTheLevel)
{
    struct Case
    {
        std::int32_t level;
        std::int32_t active;
        std::int32_t passive;
    };
    for (const Case c : {Case{1, 0, 0}, Case{20, 0, 0}, Case{21, 1, 0}, Case{40, 1, 0}, Case{41, 1, 1},
                         Case{261, 7, 6}, Case{281, 7, 7}, Case{300, 7, 7}})
    {
        caster.level = c.level;
        EXPECT_EQ(caster.GetActiveSpellRank(), c.active) << c.level;
        EXPECT_EQ(caster.GetPassiveSpellRank(), c.passive) << c.level;
    }
}

TEST_F(SpellExecutionTest, KillingEffectStopsTheLaterLivingEffectsOnly)
{
    StatsModificationInfo& stat = Effect<StatsModificationInfo>();
    stat.stat = StatsModification::Stat::Armor;
    stat.valueScaling = Value(10.0f);
    stat.durationScaling = Value(5.0f);
    SoundEffectInfo& sound = Effect<SoundEffectInfo>();
    sound.type = SoundEffectInfo::Type::Healing;
    RecordingSounds sounds;
    fight.sounds = &sounds;
    const SpellInfo& spell = DirectSpell(nullptr, {&DamageEffect(5000.0f), &stat, &sound});

    Cast(spell, {&first});
    EXPECT_TRUE(first.IsDead());
    EXPECT_TRUE(first.m_allStatsModification.empty());
    EXPECT_EQ(sounds.played, std::vector<std::string>{"HitSoundSupport"});
}

TEST_F(SpellExecutionTest, FollowUpsResolveDepthFirstAndExcludeTheirSourceUnlessOverlapping)
{
    std::vector<std::string> order;
    first.onHpLost.Add([&](std::int32_t d, float, const Damage&)
                       { order.push_back("first " + std::to_string(d)); });
    second.onHpLost.Add([&](std::int32_t d, float, const Damage&)
                        { order.push_back("second " + std::to_string(d)); });

    // The follow-up picks the closest enemy of the caster's side from the entity hit.
    const SpellInfo& followUp =
        DirectSpell(Targeting(TargetingInfo::QuickTarget::None), {&DamageEffect(7.0f)});
    RecursionInfo& recursion = Effect<RecursionInfo>();
    recursion.recursion.spellInfo = &followUp;
    const SpellInfo& spell = DirectSpell(nullptr, {&DamageEffect(1.0f), &recursion, &DamageEffect(2.0f)});

    Cast(spell, {&first});
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second 7", "first 2"}));

    order.clear();
    recursion.recursion.overlapEffect = true;
    Cast(spell, {&first});
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "first 7", "first 2"}));
}

TEST_F(SpellExecutionTest, SpellsCastingThemselvesAreBounded)
{
    RecursionInfo& recursion = Effect<RecursionInfo>();
    SpellInfo& loop =
        DirectSpell(Targeting(TargetingInfo::QuickTarget::Current), {&DamageEffect(1.0f), &recursion});
    loop.name = "loop";
    recursion.recursion.spellInfo = &loop;
    recursion.recursion.overlapEffect = true;

    LogCapture log;
    Cast(loop, {&first});
    EXPECT_EQ(first.m_currentHp, 1000 - ALivingEntity::kMaxSpellDepth);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"\"loop\""}));
}

TEST_F(SpellExecutionTest, DelayedHitWaitsScaledTimeAndNothingLandsAfterTheEnd)
{
    SpellInfo& spell = DirectSpell(nullptr, {&DamageEffect(10.0f)});
    spell.aoe.delay = 0.5f;
    Cast(spell, {&first});
    EXPECT_EQ(first.m_currentHp, 1000);
    RunSeconds(0.6f);
    EXPECT_EQ(first.m_currentHp, 990);

    Cast(spell, {&first});
    manager->combatState = ACombatManager::CombatState::End;
    RunSeconds(0.6f);
    EXPECT_EQ(first.m_currentHp, 990);
}

} // namespace
} // namespace ostrel::testing
