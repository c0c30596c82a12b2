#include "combat/EffectRecords.h"

#include "combat/ASensibleEntity.h"
#include "combat/CombatMath.h"
#include "combat/EffectInfo.h"

#include <cmath>
#include <utility>

namespace ostrel
{

std::int32_t Damage::CalculateRoughDamage() const
{
    return CombatMath::FloorToInt(static_cast<float>(damage) * (criticalHit ? criticalDamage : 1.0f));
}

Heal::Heal(Ref<ASensibleEntity> healSource, std::int32_t heal, bool criticalHit, float criticalValue)
    : healSource(std::move(healSource)), heal(heal), criticalHit(criticalHit), criticalValue(criticalValue)
{
}

std::int32_t Heal::CalculateHeal() const
{
    return CombatMath::FloorToInt(static_cast<float>(heal) * (criticalHit ? criticalValue : 1.0f));
}

Dot::Dot(const Damage& damage, float duration, float frequency, std::int32_t index, VisualHandle idle,
         VisualHandle burst)
    : m_type(Type::Damage), damageInfo(damage), index(index), idle(idle), burst(burst)
{
    SetTiming(duration, frequency);
}

Dot::Dot(const Heal& heal, float duration, float frequency, std::int32_t index, VisualHandle idle,
         VisualHandle burst)
    : m_type(Type::Heal), healInfo(heal), index(index), idle(idle), burst(burst)
{
    SetTiming(duration, frequency);
    healInfo.heal = CombatMath::DivideOrZero(healInfo.heal, tickCount);
}

void Dot::SetTiming(float duration, float frequency)
{
    m_duration = duration;
    m_currentDuration = duration;
    m_frequency = frequency;
    // A frequency of 0 or less (no rule behind it) would give an endless or negative count; such a
    // record ticks once like one shorter than its period.
    tickCount = frequency > 0.0f ? CombatMath::FloorToInt(duration / frequency) : 0;
    if (tickCount < 0)
        tickCount = 0;
    m_tickDuration = tickCount > 0 ? duration / static_cast<float>(tickCount) : duration;
    m_currentTickCount = 0;
    m_currentTickDuration = 0.0f;
}

bool Dot::Update(float deltaTime)
{
    m_currentDuration -= deltaTime;
    m_currentTickDuration -= deltaTime;
    if (m_currentTickDuration <= 0.0f)
    {
        m_currentTickDuration += m_tickDuration;
        ++m_currentTickCount;
        onDotTick.Invoke(*this);
    }
    // ">=" so that a record with no tick ends after its single tick.
    return m_currentTickCount >= tickCount;
}

void Dot::Refresh()
{
    m_currentTickCount = 0;
    m_currentDuration = m_duration;
}

StatsModification::StatsModification(Stat stat, Sign sign, Type type, float amount, float duration,
                                     float maximumAmount, Type maximumType, bool cumulative,
                                     std::int32_t index)
    : stat(stat), sign(sign), type(type), amount(amount), duration(duration), currentDuration(duration),
      maximumAmount(maximumAmount), maximumType(maximumType), index(index), cummulative(cumulative)
{
}

Shield::Shield(Ref<ASensibleEntity> shieldSource, std::int32_t amount, bool criticalHit, float criticalValue,
               std::vector<std::shared_ptr<StatsModification>> statsModification, const ShieldInfo& info)
    : shieldSource(std::move(shieldSource)),
      shieldValue(CombatMath::FloorToInt(static_cast<float>(amount) * (criticalHit ? criticalValue : 1.0f))),
      currentShield(shieldValue), criticalHit(criticalHit), criticalValue(criticalValue),
      statsModification(std::move(statsModification)), visualSystem(info.visualSystem), index(info.identity),
      position(info.position)
{
}

Buff::Buff(BuffType buffType, float duration)
    : buffType(buffType), sign(Sign::Positive), duration(duration), m_currentDuration(duration)
{
}

Buff::Buff(DebuffType debuffType, float duration)
    : debuffType(debuffType), sign(Sign::Negative), duration(duration), m_currentDuration(duration)
{
}

Buff::Buff(float duration) : duration(duration), m_currentDuration(duration) {}

bool Buff::SameKind(const Buff& other) const
{
    if (sign != other.sign)
        return false;
    return sign == Sign::Positive ? buffType == other.buffType : debuffType == other.debuffType;
}

CrowdControl2::CrowdControl2(float duration, const CrowdControlInfo& info)
    : type(info.type), duration(duration), currentDuration(duration), visualSystem(info.visualSystem),
      index(info.identity), position(info.position)
{
}

Mark::Mark(Ref<ASensibleEntity> source, const SpellInfo* spellToCast, float duration,
           std::int32_t maximumCount, const MarkInfo& info)
    : source(std::move(source)), spellToCast(spellToCast), duration(duration), currentDuration(duration),
      currentCount(1), maximumCount(maximumCount),
      index(info.spellToCastInfo ? info.spellToCastInfo->identity : info.identity),
      eventsToTrigger(info.eventsToTrigger), applyOnSource(info.applyOnSource),
      consumeOnTrigger(info.consumeOnTrigger), triggerAtEndDuration(info.triggerAtEndDuration),
      markVisualSystem(info.visualSystem)
{
}

} // namespace ostrel
