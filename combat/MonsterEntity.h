// An enemy of the campaign's levels: a living entity that only auto-attacks, on the enemy side
// from its creation.
#pragma once

#include "combat/ALivingEntity.h"

namespace ostrel
{

class MonsterEntity final : public ALivingEntity
{
public:
    // Neither is owned; both must outlive the entity. `presenter` may be null.
    MonsterEntity(FightContext& fight, ACombatManager& combatManager, AEntityPresenter* presenter = nullptr);

    // The monster's class comes from its catalog record; an unknown id keeps the current class
    // with an error line.
    ClassType SetupClassType() override;
};

} // namespace ostrel
