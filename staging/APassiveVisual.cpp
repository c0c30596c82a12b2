#include "staging/APassiveVisual.h"

#include "combat/EffectRecords.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace ostrel
{

float APassiveVisual::Strength(const StatsModification& modification)
{
    if (modification.maximumAmount <= 0.0f)
        return modification.amount > 0.0f ? 1.0f : 0.0f;
    return std::clamp(modification.amount / modification.maximumAmount, 0.0f, 1.0f);
}

void APassiveVisual::OnStarted()
{
    Ref<AHeroicEntity>& hero = HeroEntity();
    if (!hero)
        hero = GetObject().GetComponentInParent<AHeroicEntity>();
    OnVisualStarted();
    AHeroicEntity* entity = hero.Get();
    if (!entity)
        return;
    m_spellIndex = entity->GetPassiveEffectIndex(passiveSpellEffectIndex);
    entity->onStatsModificationUpdated.Add(*this,
                                           [this](StatsModification& modification)
                                           {
                                               if (modification.index == m_spellIndex)
                                                   OnStrengthChanged(Strength(modification));
                                           });
}

} // namespace ostrel
