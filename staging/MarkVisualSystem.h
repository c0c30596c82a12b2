// The visual of a mark on an entity: start effects when it is set, one stage of effects for each
// stack it gains, and trigger effects, all played by the static effect player.
#pragma once

#include "combat/ASensibleEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "staging/SpellVisualSystem.h"

#include <cstdint>
#include <vector>

namespace ostrel
{

class MarkVisualSystem final : public Component
{
public:
    struct MarkStage
    {
        std::vector<SpellVisualSystem::Effect> effects;
    };

    float destroyDelay = 1.0f; // scaled seconds from Destroy to the destruction
    std::vector<SpellVisualSystem::Effect> startEffects;
    // At least as many stages as the mark's largest count.
    std::vector<MarkStage> m_markStages;
    std::vector<SpellVisualSystem::Effect> triggerEffects;

    // Keeps both entities and plays the start effects.
    void Init(ASensibleEntity* target, ASensibleEntity* origin);
    // Plays the stages from the ones already played up to `stage` - 1, in order; a lower stage
    // plays nothing and only lowers the count. Stages past the list play nothing.
    void UpdateStage(std::int32_t stage);
    void Trigger();
    void Destroy();

    std::int32_t currentStage() const { return m_currentstage; }

private:
    void Play(const std::vector<SpellVisualSystem::Effect>& effects) const;
    Routine DestroyAfter(float seconds);

    std::int32_t m_currentstage = 0;
    Ref<ASensibleEntity> m_target;
    Ref<ASensibleEntity> m_origin;
};

} // namespace ostrel
