#include "combat/EffectRecords.h"
#include "combat/ASensibleEntity.h"
#include "combat/EffectInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

// The times (seconds since the record was applied) at which a record ticks, and when it ends,
// updating it in steps of `step`.
struct TickTrace
{
    std::vector<float> ticks;
    float endedAt = -1.0f;
};

TickTrace Trace(Dot& dot, float step, float limit)
{
    TickTrace trace;
    float now = 0.0f;
    dot.onDotTick.Add([&](Dot&) { trace.ticks.push_back(now); });
    while (now <= limit)
    {
        const bool finished = dot.Update(step);
        if (finished)
        {
            trace.endedAt = now;
            break;
        }
        now += step;
    }
    return trace;
}

TEST(Dot, SpreadsTicksEvenlyWithTheFirstAtOnce)
{
    const struct
    {
        float duration;
        float frequency;
        int tickCount;
        float tickDuration;
        std::vector<float> ticks;
    } cases[] = {
        {5.0f, 2.0f, 2, 2.5f, {0.0f, 2.5f}},
        {3.0f, 1.0f, 3, 1.0f, {0.0f, 1.0f, 2.0f}},
    };
    for (const auto& c : cases)
    {
        Dot dot(Damage{}, c.duration, c.frequency, 1, 0, 0);
        EXPECT_EQ(dot.tickCount, c.tickCount);
        EXPECT_FLOAT_EQ(dot.m_tickDuration, c.tickDuration);
        const TickTrace trace = Trace(dot, 0.125f, 10.0f);
        ASSERT_EQ(trace.ticks.size(), c.ticks.size()) << c.duration;
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(trace.ticks[i], c.ticks[i], 0.13f);
        EXPECT_FLOAT_EQ(trace.endedAt, trace.ticks.back()) << "ends on its last tick";
    }
}

TEST(Dot, ShorterThanOnePeriodOrWithoutFrequencyTicksOnceAndEnds)
{
    for (const float frequency : {2.0f, 0.0f, -1.0f})
    {
        Heal heal;
        heal.heal = 100;
        Dot dot(heal, 1.0f, frequency, 1, 0, 0);
        EXPECT_EQ(dot.tickCount, 0);
        EXPECT_EQ(dot.healInfo.heal, 0);
        int ticks = 0;
        dot.onDotTick.Add([&](Dot&) { ++ticks; });
        EXPECT_TRUE(dot.Update(0.016f));
        EXPECT_EQ(ticks, 1);
    }
}

TEST(Dot, HealOverTimeSharesTheHealPerTickAndRefreshRestarts)
{
    Heal heal;
    heal.heal = 100;
    Dot dot(heal, 3.0f, 1.0f, 1, 0, 0);
    EXPECT_EQ(dot.healInfo.heal, 33);

    dot.Update(0.5f);
    dot.Update(0.6f);
    EXPECT_EQ(dot.m_currentTickCount, 2);
    dot.Refresh();
    EXPECT_EQ(dot.m_currentTickCount, 0);
    EXPECT_FLOAT_EQ(dot.m_currentDuration, 3.0f);
}

TEST(EffectRecords, CriticalMultipliersAreFloored)
{
    Damage damage;
    damage.damage = 33;
    damage.criticalDamage = 1.5f;
    EXPECT_EQ(damage.CalculateRoughDamage(), 33);
    damage.criticalHit = true;
    EXPECT_EQ(damage.CalculateRoughDamage(), 49);

    EXPECT_EQ(Heal(nullptr, 33, true, 1.5f).CalculateHeal(), 49);

    ShieldInfo info;
    info.identity = 7;
    const Shield shield(nullptr, 10, true, 1.5f, {}, info);
    EXPECT_EQ(shield.shieldValue, 15);
    EXPECT_EQ(shield.currentShield, 15);
    EXPECT_EQ(shield.index, 7);
}

TEST(EffectRecords, MarksCastingOneSpellShareTheirIndex)
{
    SpellInfo burst;
    burst.identity = 1000005;
    MarkInfo first;
    first.identity = 1000010;
    first.spellToCastInfo = &burst;
    MarkInfo second;
    second.identity = 1000011;
    second.spellToCastInfo = &burst;

    const Mark a(nullptr, &burst, -1.0f, 3, first);
    const Mark b(nullptr, &burst, -1.0f, 3, second);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.index, burst.identity);
    EXPECT_EQ(a.currentCount, 1);
}

TEST(EffectRecords, BuffConstructorsSetSignAndKind)
{
    const Buff stealth(BuffType::Stealth, 2.0f);
    const Buff mindControl(DebuffType::MindControl, 3.0f);
    const Buff plain(1.0f);
    EXPECT_EQ(stealth.sign, Sign::Positive);
    EXPECT_TRUE(mindControl.IsMindControl());
    EXPECT_FALSE(Buff(DebuffType::Overcharged, 1.0f).IsMindControl());
    EXPECT_TRUE(plain.SameKind(stealth)) << "the plain form keeps the first type and sign";
    EXPECT_FALSE(stealth.SameKind(mindControl));
    EXPECT_FLOAT_EQ(mindControl.m_currentDuration, 3.0f);
}

} // namespace
} // namespace ostrel
