#include "combat/IInvocable.h"

#include "combat/ACombatManager.h"

#include <algorithm>

namespace ostrel
{

void RemoveEntityFromBattleField(ACombatManager& manager, const ASensibleEntity& entity)
{
    for (EntityList* list : {&manager.playerEntities, &manager.enemyEntities})
    {
        const auto found =
            std::find_if(list->begin(), list->end(),
                         [&entity](const Ref<ASensibleEntity>& e) { return e.Get() == &entity; });
        if (found != list->end())
        {
            list->erase(found);
            return;
        }
    }
}

} // namespace ostrel
