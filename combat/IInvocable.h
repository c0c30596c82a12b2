// What a summon does when the invocation effect places it: read its set-up data from its caster,
// then make its entrance. Also the removal of a fallen summon from its side.
#pragma once

#include "combat/EffectInfo.h"

namespace ostrel
{

class ACombatManager;
class ALivingEntity;
class ASensibleEntity;

class IInvocable
{
public:
    virtual ~IInvocable() = default;
    // `reference` is the damageable entity the invocation hit, or none; `duration` in seconds.
    virtual void ReadInvocationInfo(ASensibleEntity* reference, const InvocationInfo& info,
                                    ALivingEntity& source, float duration) = 0;
    virtual void Appear() = 0;
};

// Takes a dead summon out of the player list, else out of the enemy list.
void RemoveEntityFromBattleField(ACombatManager& manager, const ASensibleEntity& entity);

} // namespace ostrel
