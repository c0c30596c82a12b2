// A spell delivered by a flying object: it travels along its path on the fixed step (scaled
// time), hits the entities its radius reaches (each at most once), stops at its hit limit, and at
// the end of its travel casts its follow-up spells or hits its target. A child of the combat
// manager's object; the caster and entities it names may go first, which ends it.
#pragma once

#include "combat/ACombatManager.h"
#include "combat/EffectRecords.h"
#include "combat/SpellInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>

namespace ostrel
{

class ALivingEntity;
class ASpellVisuals;

class Projectile final : public Component
{
public:
    struct Launch
    {
        SpellInfo::AreaOfEffect area;
        Ref<AEntity> target;
        // The fixed point: launch start + direction x area x.
        Vec3 targetPos;
        // Normalised.
        Vec3 direction;
        Ref<ALivingEntity> source;
        Ref<AEntity> from;
        EntityList targetSide;
        std::int32_t markCount = 0;
        // Units a second.
        float speed = 0.0f;
        // The battlefield's visuals, which keep the flight's trails (none headless).
        ASpellVisuals* visuals = nullptr;
    };

    // Sets the flight up; `recursion` (may be none) is the follow-up spell's run-time data.
    void Init(Launch launch, const RecursionAreaData* recursion, ACombatManager::SpellHitCallback hitAction);

    bool complete() const { return m_complete; }
    float travelled() const { return m_currentTraveledDistance; }
    float originalDistance() const { return m_originalDistance; }

protected:
    void OnFixedStep() override;

private:
    void AreaCheckProjectile(Vec3 displacement);
    // `targetPivot`: the target's pivot as read this step (a targeted flight only).
    void CompleteCheck(Vec3 previousPosition, Vec3 targetPivot);
    void FinishInterpolation();
    void DestroyProjectile(bool keepTrails);
    Routine DestroyAfterTrails();
    Vec3 TargetPivot();
    bool SetAside(const ASensibleEntity* entity) const;

    Launch m_launch;
    const TravelingInfo* m_travelingInfo = nullptr;
    float m_originalDistance = 0.0f;
    float m_radius = 0.0f;
    bool m_overlap = true;
    Ref<ASensibleEntity> m_except;
    std::shared_ptr<EntityList> m_alreadyAffected;
    ACombatManager::SpellHitCallback m_hitAction;
    EntityList m_entityChecked;
    std::int32_t m_maxCount = -1;
    float m_currentTraveledDistance = 0.0f;
    bool m_complete = false;
    // Where the target's pivot was last seen, for a target destroyed during the flight.
    Vec3 m_lastTargetPivot;
};

} // namespace ostrel
