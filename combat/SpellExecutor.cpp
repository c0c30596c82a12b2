#include "combat/SpellExecutor.h"

#include "combat/ALivingEntity.h"
#include "engine/io/Log.h"

#include <memory>

namespace ostrel
{

void SpellExecutor::ExecuteSpellAOE(ASensibleEntity& caster, const SpellInfo& spell,
                                    const EntityList& targets, ASensibleEntity* from, std::int32_t markCount,
                                    const EntityList* alreadyAffected)
{
    auto* living = dynamic_cast<ALivingEntity*>(&caster);
    if (!living)
    {
        Log::Warning("Combat: \"" + spell.name + "\" has a caster that cannot cast spells");
        return;
    }
    living->ExecuteSpellAOE(spell, targets, from, markCount,
                            alreadyAffected ? std::make_shared<EntityList>(*alreadyAffected) : nullptr);
}

} // namespace ostrel
