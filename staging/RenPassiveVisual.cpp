#include "staging/RenPassiveVisual.h"

namespace ostrel
{

void RenPassiveVisual::OnVisualStarted()
{
    for (const Ref<ParticleSystem>& effect : m_visualEffects)
        if (ParticleSystem* particles = effect.Get())
            particles->Play();
}

void RenPassiveVisual::OnStrengthChanged(float strength)
{
    const float lifetime = strength + 0.5f;
    const float speed = kSpeedFactor * strength + 0.5f;
    for (const Ref<ParticleSystem>& effect : m_visualEffects)
        if (ParticleSystem* particles = effect.Get())
        {
            particles->startLifetime = {lifetime * 0.5f, lifetime};
            particles->startSpeed = {speed * 0.5f, speed * 2.0f};
        }
}

} // namespace ostrel
