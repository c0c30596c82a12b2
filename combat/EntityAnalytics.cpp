#include "combat/EntityAnalytics.h"

#include "combat/CombatMath.h"
#include "combat/EffectRecords.h"

namespace ostrel
{

void EntityAnalytics::DamageDoneAnalytics(std::int32_t damageDoneNow, std::int32_t rawDamage,
                                          std::int32_t damagePenetrated, std::int32_t damageByCritical,
                                          const Damage& damage)
{
    const auto done = static_cast<float>(damageDoneNow);
    rawDamageDone += static_cast<float>(rawDamage);
    damageDone += done;
    damageDealtByCrit += static_cast<float>(damageByCritical);
    switch (damage.damageType)
    {
    case DamageType::True:
        trueDamageDone += done;
        break;
    case DamageType::Magical:
        magicDamageDone += done;
        magicDamagePenetrated += static_cast<float>(damagePenetrated);
        break;
    case DamageType::Physical:
        physicDamageDone += done;
        physicDamagePenetrated += static_cast<float>(damagePenetrated);
        break;
    }
}

void EntityAnalytics::TakeDamageAnalytics(std::int32_t rawDamage, std::int32_t damageReceived,
                                          float levelMultiplier, const Damage& damage)
{
    const float raw = static_cast<float>(rawDamage) * levelMultiplier;
    const float received = static_cast<float>(damageReceived) * levelMultiplier;
    rawDamageReceived += raw;
    totalDamageReceived += received;
    damageMitigated += raw - received;
    damageReceivedByLevelDelta +=
        static_cast<float>(CombatMath::FloorToInt(received - static_cast<float>(damageReceived)));
    switch (damage.damageType)
    {
    case DamageType::True:
        trueDamageReceived += received;
        break;
    case DamageType::Magical:
        magicDamageReceived += received;
        break;
    case DamageType::Physical:
        physicDamageReceived += received;
        break;
    }
}

void EntityAnalytics::HealDoneAnalytics(std::int32_t healing, std::int32_t rawHealing)
{
    healingDone += static_cast<float>(healing);
    rawHealingDone += static_cast<float>(rawHealing);
}

void EntityAnalytics::HealReceivedAnalytics(std::int32_t healing)
{
    healingReceived += static_cast<float>(healing);
}

} // namespace ostrel
