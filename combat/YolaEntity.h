// The hero whose passive turns its auto attack into a channelled link: it picks its targets with
// its own rule (the ally most in need by default) and searches again every few seconds, and a
// target stepping briefly out of range does not break the link.
#pragma once

#include "combat/AHeroicEntity.h"

#include <string>

namespace ostrel
{

class YolaEntity final : public AHeroicEntity
{
public:
    using AHeroicEntity::AHeroicEntity;

    // With the override rule; when that finds Yola itself, the closest enemy without a timed
    // retarget. Nothing while a spell or an attack is being cast.
    void SearchTarget() override;
    // Leaves an attack for Moving only once the link has run 0.5 s since the last time.
    void CheckTargetRange() override;
    void StopAttacking() override;
    // The link: energy gained and the passive's spell on the target at once, no attack cast
    // left running, and the link visual held for one attack period.
    void CastPassiveAttack() override;

    // The first timed retarget comes this long after creation (seconds).
    static constexpr float FIRST_RETARGET_DELAY = 1.5f;

    const TargetingInfo* m_overrideTargetingInfo = nullptr;
    float m_timeBetweenRetargeting = 5.0f; // seconds
    // Seconds to the next timed retarget; -1 for none.
    float currentTargetingDuration = -1.0f;
    // Seconds the link has been held since it last broke.
    float currentPassiveCastTime = 0.0f;
    // The link visual's template, placed on the linked target; none when empty.
    std::string m_passiveLinkVisual;

protected:
    void OnCreated() override;
    // The retarget timer runs only while the fight is on and Yola is looking for, walking to or
    // attacking a target: it neither starts her before the fight nor wakes her after the end.
    void OnFrame() override;
};

} // namespace ostrel
