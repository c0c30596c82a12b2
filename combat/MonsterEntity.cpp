#include "combat/MonsterEntity.h"

#include "engine/io/Log.h"

namespace ostrel
{

MonsterEntity::MonsterEntity(FightContext& fight, ACombatManager& combatManager, AEntityPresenter* presenter)
    : ALivingEntity(fight, combatManager, presenter)
{
    SetEntitySide(CombatSide::Enemy);
}

ClassType MonsterEntity::SetupClassType()
{
    if (const CatalogCharacter* record = fight().catalog->GetCharacterOrMonster(id))
        return record->classType;
    Log::Error("Combat set-up: no monster record for \"" + id + "\"");
    return classType;
}

} // namespace ostrel
