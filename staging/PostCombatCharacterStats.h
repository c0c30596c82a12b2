// A component of the win panel's fighter cards that is handed its fighter once the fight ends;
// it shows nothing of its own.
#pragma once

#include "combat/ASensibleEntity.h"
#include "engine/core/Component.h"

namespace ostrel
{

class PostCombatCharacterStats : public Component
{
public:
    // Has no effect.
    void Init(ASensibleEntity& entity) { (void)entity; }
};

} // namespace ostrel
