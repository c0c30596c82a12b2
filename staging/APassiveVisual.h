// The base of the visuals that follow the strength of a hero's passive: on start it finds which
// effect of the hero's passive spell drives it and follows that effect's stat modifications.
#pragma once

#include "combat/AHeroicEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace ostrel
{

class StatsModification;

class APassiveVisual : public Component
{
public:
    // Which effect of the hero's passive spell drives the visual (authored).
    std::int32_t passiveSpellEffectIndex = 0;

    // That effect's identity, the index its stat modifications carry; 0 until started.
    std::int32_t spellIndex() const { return m_spellIndex; }

    // The modification's strength: amount / maximumAmount clamped to 0..1; an uncapped
    // modification (maximum 0 or less) is at full strength while its amount is above 0.
    static float Strength(const StatsModification& modification);

protected:
    // The hero whose passive drives the visual; when none was set before start, the hero entity
    // the model stands under.
    virtual Ref<AHeroicEntity>& HeroEntity() = 0;
    // Once, when the visual starts following the hero.
    virtual void OnVisualStarted() {}
    // For each modification of the followed effect.
    virtual void OnStrengthChanged(float strength) = 0;

    // Subscribes to the hero's stat modifications; the subscription ends with this component.
    void OnStarted() override;

private:
    std::int32_t m_spellIndex = 0;
};

} // namespace ostrel
