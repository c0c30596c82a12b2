/*
 * Runs a spell visual's life: start effects, an optional timed stop, stop effects, then
 * destruction of its object. Effects run as separate routines, so their delays overlap rather than
 * add up. Timed and forced ends meet in Stop, which m_stopped lets through once. Line effects
 * share m_targetTransform, which OnLateFrame uses to keep their ends on the target.
 */
#include "staging/InstancedSpellVisualSystem.h"

#include "combat/AEntity.h"
#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace ostrel
{

void InstancedSpellVisualSystem::StartVisual(AEntity* origin, float duration)
{
    PlayEffects(effects, origin);
    // A negative duration starts no timer, so the visual lasts until ForceStop; zero still goes
    // through the timed stop.
    if (duration >= 0.0f)
        m_stopCoroutine = StartRoutine(TimedStop(duration));
}

Routine InstancedSpellVisualSystem::TimedStop(float duration)
{
    co_await WaitSeconds(duration);
    // The handle is dropped before Stop, so a later ForceStop does not try to stop a routine that
    // has already run out.
    m_stopCoroutine = {};
    Stop();
}

void InstancedSpellVisualSystem::ForceStop()
{
    StopRoutine(m_stopCoroutine);
    m_stopCoroutine = {};
    Stop();
}

void InstancedSpellVisualSystem::Stop()
{
    // A second pass would replay the stop effects and start another destroy timer.
    if (m_stopped)
        return;
    m_stopped = true;
    if (Animator* stopAnimator = animator.Get())
        stopAnimator->SetTrigger("Stop");
    // Detaching comes before the stop effects, so they play without following the former parent.
    if (detachOnStop)
        GetObject().SetParent(SpellVisualSystem::VisualRoot(), true);
    // With no origin, line effects in this list keep the target found earlier.
    PlayEffects(stopEffects, nullptr);
    // The destroy delay counts from now, alongside the stop effects, so a stop effect delayed by
    // longer than destroyDelay never gets to play.
    StartRoutine(DestroyAfter(destroyDelay));
}

Routine InstancedSpellVisualSystem::DestroyAfter(float seconds)
{
    co_await WaitSeconds(seconds);
    GetEngine().Destroy(&GetObject());
}

void InstancedSpellVisualSystem::PlayEffects(const std::vector<Effect>& list, AEntity* origin)
{
    if (!IsActiveAndEnabled())
        return;
    for (const Effect& effect : list)
        StartRoutine(PlayEffect(effect, Ref<AEntity>(origin)));
}

// Effect is taken by value and origin as a Ref because the routine may sleep: the list entry could
// change and the entity could be destroyed before it resumes.
Routine InstancedSpellVisualSystem::PlayEffect(Effect effect, Ref<AEntity> origin)
{
    if (effect.delay > 0.0f)
        co_await WaitSeconds(effect.delay);
    const bool play = effect.mode == Effect::Mode::Play;
    switch (effect.type)
    {
    case Effect::Type::LineRenderer:
        if (LineRenderer* line = effect.lineRenderer.Get())
        {
            if (play && origin)
            {
                m_targetTransform = SpellVisualSystem::AnchorObject(*origin, effect.originPosition);
                // Places the line at once, so it is not first drawn with its old points.
                FollowTarget(*line);
            }
            SpellVisualSystem::PlayRendererStep(line, play, effect.blends, 0);
        }
        break;
    case Effect::Type::Renderer:
        SpellVisualSystem::PlayRendererStep(effect.renderer.Get(), play, effect.blends, 0);
        break;
    case Effect::Type::ParticleSystem:
        SpellVisualSystem::PlayParticleStep(
            effect.particleSystem.Get(), play, effect.blends,
            [clear = effect.particleSystemStopBehavior == Effect::StopBehavior::StopEmittingAndClear,
             withBlends = !effect.blends.empty()](ParticleSystem& particles)
            { particles.Stop(withBlends, clear); });
        break;
    }
}

void InstancedSpellVisualSystem::SetStencilRef(std::int32_t stencilRef)
{
    for (const Effect& effect : effects)
        if (ARenderer* renderer = effect.renderer.Get();
            effect.type == Effect::Type::Renderer && renderer && renderer->sharedMaterial())
            renderer->material().SetFloat("_Stencil_Ref", static_cast<float>(stencilRef));
}

void InstancedSpellVisualSystem::FollowTarget(LineRenderer& line) const
{
    const Object* target = m_targetTransform.Get();
    if (!target)
        return;
    line.useWorldSpace = false;
    // Points are offsets from this object: standing at (1, 2) with the target at (4, 2), the line
    // runs from (0, 0) to (3, 0).
    line.positions = {Vec3(), target->transform().GetPosition() - GetObject().transform().GetPosition()};
}

void InstancedSpellVisualSystem::OnLateFrame()
{
    // Once the target is gone, the lines keep their last points.
    if (!m_targetTransform)
        return;
    for (const Effect& effect : effects)
        if (LineRenderer* line = effect.lineRenderer.Get(); effect.type == Effect::Type::LineRenderer && line)
            FollowTarget(*line);
}

} // namespace ostrel
