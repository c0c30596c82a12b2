// What one entity did and suffered during one fight, for the statistics popup and the win panel.
// Fed by the damage and healing resolution; summons share their summoner's object. Not saved.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace ostrel
{

struct Damage;

class EntityAnalytics : public Component
{
public:
    // Called on the attacker for each damage that took hit points.
    void DamageDoneAnalytics(std::int32_t damageDone, std::int32_t rawDamage, std::int32_t damagePenetrated,
                             std::int32_t damageByCritical, const Damage& damage);
    // Called on the target for the same damage; levelMultiplier is above 1 when an enemy-side
    // attacker is more than five levels above it.
    void TakeDamageAnalytics(std::int32_t rawDamage, std::int32_t damageReceived, float levelMultiplier,
                             const Damage& damage);
    void HealDoneAnalytics(std::int32_t healing, std::int32_t rawHealing);
    void HealReceivedAnalytics(std::int32_t healing);

    bool alive = true;
    std::int32_t killCount = 0;
    std::int32_t spellCastedCount = 0;
    float rawDamageDone = 0.0f;
    float damageDone = 0.0f;
    float physicDamageDone = 0.0f;
    float magicDamageDone = 0.0f;
    float trueDamageDone = 0.0f;
    float physicDamagePenetrated = 0.0f;
    float magicDamagePenetrated = 0.0f;
    float damageDealtByCrit = 0.0f;
    float rawDamageReceived = 0.0f;
    float totalDamageReceived = 0.0f;
    float damageMitigated = 0.0f;
    float physicDamageReceived = 0.0f;
    float magicDamageReceived = 0.0f;
    float trueDamageReceived = 0.0f;
    float damageDodged = 0.0f;
    float damageReceivedByLevelDelta = 0.0f;
    float healingDone = 0.0f;
    float rawHealingDone = 0.0f;
    float healingReceived = 0.0f;
    float shieldDone = 0.0f;
    float damageMitigatedByShield = 0.0f;
    std::int32_t crowdControlDoneCount = 0;
    float crowdControlDoneDuration = 0.0f;
    float crowdControlTakenDuration = 0.0f;
};

} // namespace ostrel
