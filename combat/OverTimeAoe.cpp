#include "combat/OverTimeAoe.h"

#include "combat/ALivingEntity.h"
#include "combat/AreaOfEffectCheck.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{

std::int32_t OverTimeAoe::MaxTickCount(const SpellInfo::AreaOfEffect& area, const ALivingEntity& source)
{
    const SpellInfo::SimpleScaling& duration = area.overTimeAoe.duration;
    float multiplier = 1.0f;
    if (duration.scalingInfo && duration.scalingInfo->isRankScaling)
    {
        const std::int32_t rank = area.isActive ? source.GetActiveSpellRank() : source.GetPassiveSpellRank();
        multiplier = duration.rankScaling[static_cast<std::size_t>(std::clamp(rank, 0, 7))];
    }
    const float ticks = std::floor(duration.baseValue * multiplier * area.overTimeAoe.frequency);
    if (!(ticks > 0.0f))
        return 0;
    return ticks >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(ticks);
}

void OverTimeAoe::Init(const SpellInfo::AreaOfEffect& area, Vec3 hitPosition, AEntity* target, AEntity* from,
                       ALivingEntity& source, Vec3 direction, EntityList targetSide,
                       ACombatManager::SpellHitCallback hitAction)
{
    m_aoe = area;
    m_targetPos = hitPosition;
    m_target = Ref<AEntity>(target);
    m_from = Ref<AEntity>(from);
    m_source = Ref<ALivingEntity>(&source);
    m_direction = direction;
    m_targetSide = std::move(targetSide);
    m_hitAction = std::move(hitAction);
    m_lastOrigin =
        from ? ALivingEntity::AnchorPosition(*from, AreaOfEffectInfo::Position::Chest) : hitPosition;
    if (area.overTimeAoe.targetAttached && target)
    {
        Object* pivot = target->pivotTransform.Get();
        GetObject().SetParent(pivot ? pivot : &target->GetObject(), true);
    }
    m_maxTickCount = MaxTickCount(area, source);
}

void OverTimeAoe::OnFixedStep()
{
    if (m_complete)
        return;
    if (!m_source)
    {
        m_complete = true;
        GetEngine().Destroy(&GetObject());
        return;
    }
    m_currentDuration -= GetEngine().time().deltaTime;
    if (m_currentDuration > 0.0f)
        return;
    // Frequencies of 0 or less are refused at load; 1 tick a second keeps a bad one bounded.
    const float frequency = m_aoe.overTimeAoe.frequency > 0.0f ? m_aoe.overTimeAoe.frequency : 1.0f;
    m_currentDuration = 1.0f / frequency;
    ++m_currentTickCount;
    if (m_currentTickCount > m_maxTickCount)
    {
        m_complete = true;
        GetEngine().Destroy(&GetObject());
        return;
    }
    AreaCheckOverTime();
}

void OverTimeAoe::AreaCheckOverTime()
{
    if (AEntity* from = m_from.Get())
        m_lastOrigin = ALivingEntity::AnchorPosition(*from, AreaOfEffectInfo::Position::Chest);
    const EntityList side = m_targetSide;
    for (const Ref<ASensibleEntity>& candidate : side)
    {
        ASensibleEntity* entity = candidate.Get();
        if (!entity || entity->IsDead() || !m_source)
            continue;
        const Vec3 pivot = ALivingEntity::AnchorPosition(*entity, AreaOfEffectInfo::Position::Chest);
        if (!AreaOfEffectCheck::AreaContains(m_aoe, pivot, m_targetPos, m_lastOrigin, m_direction, 1.0f))
            continue;
        m_hitAction(SpellHitData{m_from, Ref<AEntity>(entity), m_aoe, std::make_shared<EntityList>(), 0,
                                 Vec2(pivot.x - m_targetPos.x, pivot.y - m_targetPos.y)});
    }
}

} // namespace ostrel
