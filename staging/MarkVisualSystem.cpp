#include "staging/MarkVisualSystem.h"

#include "combat/ASensibleEntity.h"
#include "engine/core/Engine.h"

namespace ostrel
{

void MarkVisualSystem::Init(ASensibleEntity* target, ASensibleEntity* origin)
{
    m_target = target;
    m_origin = origin;
    Play(startEffects);
}

void MarkVisualSystem::UpdateStage(std::int32_t stage)
{
    for (std::int32_t i = std::max(m_currentstage, 0); i < stage; ++i)
        if (static_cast<std::size_t>(i) < m_markStages.size())
            Play(m_markStages[static_cast<std::size_t>(i)].effects);
    m_currentstage = stage;
}

void MarkVisualSystem::Trigger()
{
    Play(triggerEffects);
}

void MarkVisualSystem::Destroy()
{
    StartRoutine(DestroyAfter(destroyDelay));
}

Routine MarkVisualSystem::DestroyAfter(float seconds)
{
    co_await WaitSeconds(seconds);
    GetEngine().Destroy(&GetObject());
}

void MarkVisualSystem::Play(const std::vector<SpellVisualSystem::Effect>& effects) const
{
    SpellVisualSystem::PlayEffects(effects, m_origin.Get(), m_target.Get());
}

} // namespace ostrel
