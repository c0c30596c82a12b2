// The fight's spell executor port: marks and other damageable-entity rules cast their spells
// through it, and it hands each cast to the living caster's spell pipeline.
#pragma once

#include "combat/FightInterfaces.h"

namespace ostrel
{

class SpellExecutor final : public ASpellExecutor
{
public:
    // A caster that does not walk and attack cannot cast: the cast is dropped with a warning.
    void ExecuteSpellAOE(ASensibleEntity& caster, const SpellInfo& spell, const EntityList& targets,
                         ASensibleEntity* from, std::int32_t markCount,
                         const EntityList* alreadyAffected) override;
};

} // namespace ostrel
