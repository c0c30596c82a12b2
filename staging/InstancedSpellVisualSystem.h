// A visual made from a template for one use (a crowd control, a shield, a projectile, an area
// over time, a visual effect, a link line): it plays its effects, may stop itself after a
// duration, and on stop plays its stop effects and destroys itself after a delay.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "staging/SpellVisualSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel
{

class AEntity;

class InstancedSpellVisualSystem final : public Component
{
public:
    // One step; delays are scaled seconds.
    struct Effect
    {
        enum class Type : std::int32_t
        {
            ParticleSystem = 0,
            Renderer = 1,
            LineRenderer = 2,
        };
        enum class Mode : std::int32_t
        {
            Play = 0,
            Stop = 1,
        };
        enum class StopBehavior : std::int32_t
        {
            StopEmitting = 0,
            StopEmittingAndClear = 1,
        };

        Type type = Type::ParticleSystem;
        Mode mode = Mode::Play;
        Ref<ParticleSystem> particleSystem;
        StopBehavior particleSystemStopBehavior = StopBehavior::StopEmitting;
        Ref<ARenderer> renderer;
        Ref<LineRenderer> lineRenderer;
        SpellVisualSystem::Position originPosition = SpellVisualSystem::Position::Chest;
        float delay = 0.0f;
        std::vector<SpellVisualSystem::Blend> blends;
        std::string comment;
    };

    bool detachOnStop = true;
    Ref<Animator> animator;
    float destroyDelay = 1.0f; // scaled seconds from Stop to the destruction
    std::vector<Effect> effects;
    std::vector<Effect> stopEffects;
    std::vector<Ref<TrailRenderer>> trails;
    std::vector<Ref<ParticleSystem>> psTrails;

    // Plays the effects with `origin` (link lines reach for its anchors); with a duration of 0
    // or more, stops after that many scaled seconds; a negative duration never stops by itself.
    void StartVisual(AEntity* origin, float duration);
    // Cancels the timed stop, then stops.
    void ForceStop();
    // Fires "Stop" on the animator, detaches (with detachOnStop), plays the stop effects without
    // an origin and destroys the object after destroyDelay. A second stop does nothing.
    void Stop();
    void PlayEffects(const std::vector<Effect>& list, AEntity* origin);
    // Writes "_Stencil_Ref" on the material of every renderer step (0 included).
    void SetStencilRef(std::int32_t stencilRef);

    bool stopped() const { return m_stopped; }
    Object* targetTransform() const { return m_targetTransform.Get(); }

protected:
    // Link lines follow their origin's anchor.
    void OnLateFrame() override;

private:
    Routine TimedStop(float duration);
    Routine PlayEffect(Effect effect, Ref<AEntity> origin);
    Routine DestroyAfter(float seconds);
    void FollowTarget(LineRenderer& line) const;

    RoutineHandle m_stopCoroutine;
    Ref<Object> m_targetTransform;
    bool m_stopped = false;
};

} // namespace ostrel
