// A spell area that stays and ticks: every 1 / frequency seconds of scaled time (on the fixed
// step) it hits each living entity of its side standing inside, for a number of ticks set by the
// area's duration. It may follow its target. A child of the combat manager's tree.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/EffectRecords.h"
#include "combat/SpellInfo.h"
#include "engine/core/Component.h"

namespace ostrel
{

class ALivingEntity;

class OverTimeAoe final : public Component
{
public:
    // `hitPosition` is the area's centre for its whole life; `direction` is normalised.
    void Init(const SpellInfo::AreaOfEffect& area, Vec3 hitPosition, AEntity* target, AEntity* from,
              ALivingEntity& source, Vec3 direction, EntityList targetSide,
              ACombatManager::SpellHitCallback hitAction);

    // floor(duration x rank multiplier x frequency); the duration's ratio and conditions are not read.
    static std::int32_t MaxTickCount(const SpellInfo::AreaOfEffect& area, const ALivingEntity& source);

    std::int32_t maxTickCount() const { return m_maxTickCount; }
    bool complete() const { return m_complete; }

protected:
    void OnFixedStep() override;

private:
    void AreaCheckOverTime();

    SpellInfo::AreaOfEffect m_aoe;
    Ref<AEntity> m_target;
    Vec3 m_targetPos;
    Vec3 m_direction;
    Ref<AEntity> m_from;
    Vec3 m_lastOrigin;
    Ref<ALivingEntity> m_source;
    EntityList m_targetSide;
    ACombatManager::SpellHitCallback m_hitAction;
    std::int32_t m_maxTickCount = 0;
    float m_currentDuration = 0.0f;
    std::int32_t m_currentTickCount = 0;
    bool m_complete = false;
};

} // namespace ostrel
