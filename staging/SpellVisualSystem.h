// The sequencer of a hero's spell visuals (one for the active spell, one for the passive): on a
// cast it plays timed effects on the caster and on each target, all on real time so that they
// run on through a spell focus. Its static effect player also plays marks' and instances' steps.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/render/ARenderer.h"
#include "engine/render/ParticleSystem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class AEntity;
class InstancedSpellVisualSystem;
class Object;
class Random;
class Sequence;

class SpellVisualSystem final : public Component
{
public:
    // One tweened property of a particle system or of a renderer's material. Blends run on
    // scaled time: they freeze during a spell focus.
    struct Blend
    {
        enum class Type : std::int32_t
        {
            None = 0,
            Float = 1,
            Vector3 = 2,
            Color = 3,
        };
        enum class ParticleSystemProperty : std::int32_t
        {
            None = 0,
            LifetTime = 1,
            StartColor = 2,
            RateOverTime = 3,
            SimulationSpeed = 4,
            StartSpeed = 5,
        };

        Type type = Type::None;
        ParticleSystemProperty particleSystemProperty = ParticleSystemProperty::None;
        std::string shaderProperty; // material property of a renderer blend
        float duration = 0.0f;      // seconds
        float startDelay = 0.0f;    // seconds into the step's sequence
        std::array<float, 2> floatValues{};
        std::array<Vec3, 2> vectorValues{};
        std::array<Color, 2> colorValues{Color::White(), Color::White()};
        Ease easeCurve = Ease::OutSine;
        bool custom = false; // follow customCurve instead of the ease
        AnimationCurve customCurve;
    };

    // Where a visual is placed on an entity: its chest, its feet, or one of its spawn points.
    enum class Position : std::int32_t
    {
        Chest = 0,
        Feet = 1,
        ProjectileSpawn = 2,
        SpellSpawn = 3,
    };

    struct InstantiateInfo
    {
        enum class Rotation : std::int32_t
        {
            Local = 0,     // the template's, or the attach transform's
            Direction = 1, // the right axis along the travel direction
        };

        Ref<Object> targetTransform; // attach here instead of the anchor, when set
        std::string templateToInstanciate;
        Rotation rotation = Rotation::Local;
        bool useTargetPosition = true;
        Position targetPosition = Position::Chest;
        Position fromPosition = Position::Chest;
        bool attachToTarget = true;
    };

    // One visual step.
    struct Effect
    {
        enum class Type : std::int32_t
        {
            ParticleSystem = 0,
            Renderer = 1,
        };
        enum class Mode : std::int32_t
        {
            Play = 0,
            Stop = 1,
            Instantiate = 2,
        };

        Type type = Type::ParticleSystem;
        Mode mode = Mode::Play;
        Ref<ParticleSystem> particleSystem;
        Ref<ARenderer> renderer;
        float delay = 0.0f; // real seconds before the step
        std::vector<Blend> blends;
        InstantiateInfo instantiateInfo;
        std::string comment;
    };

    // Seconds are real time.
    struct CharacterVisual
    {
        float startDelay = 0.0f;
        float endDelay = 0.0f;
        std::vector<Effect> start;
        std::vector<Effect> end;
    };
    using TargetVisual = CharacterVisual;
    struct SpellVisual
    {
        float castDelay = 0.0f;
        float launchDelay = 0.0f; // authored only: the caster of PlaySpell gives the launch time
        std::vector<Effect> cast;
        std::vector<Effect> launch;
    };

    CharacterVisual m_characterVisual;
    SpellVisual m_spellVisual;
    TargetVisual m_targetVisual;

    // Plays the caster's effects on `origin` and, per target, the target's start and end effects,
    // then the cast effects after castDelay and the launch effects at `launchDelay` (real seconds
    // from now). Targets gone by then are skipped.
    void PlaySpell(const std::vector<Ref<AEntity>>& targets, float launchDelay, AEntity* origin);
    // Stops every per-target sequence that has not reached its launch yet.
    void StopSpell();
    void SetCharacterEndDelay(float endDelay) { m_characterVisual.endDelay = endDelay; }
    // Per-target sequences a StopSpell would still stop.
    std::size_t runningSpellRoutines() const;

    // Starts one routine per effect, run by the target entity (so it ends with the target); does
    // nothing without a target. Every caller in the game passes scale 1, stencil 0 and duration -1.
    static void PlayEffects(const std::vector<Effect>& effects, AEntity* origin, AEntity* target,
                            float visualEffectScale = 1.0f, std::int32_t stencilRef = 0,
                            float duration = -1.0f);
    // Creates the instance of `effect`'s template: with an attach transform at its position and
    // rotation as its child, otherwise at `position` unparented (under the fight's root, so that
    // clearing the fight removes it). Nullptr, with an error line, for an unknown template.
    static InstancedSpellVisualSystem* InstantiateSpellVisualSystem(const Effect& effect, Vec3 position,
                                                                    Vec3 direction, Object* attachTransform);

    // The world position of an entity's anchor (its own position when the anchor is missing).
    static Vec3 AnchorPosition(const AEntity& entity, Position position);
    static Object* AnchorObject(AEntity& entity, Position position);

    // The object that holds unparented visuals: the fight's root while a fight exists, else none.
    static Object* VisualRoot();
    // The presentation's random stream (particle seeds); never the fight's.
    static Random& PresentationRandom();

    // A renderer step: Play activates it and starts its blends; Stop deactivates it, after its
    // blends when it has any. A positive stencil is written to its material first.
    static void PlayRendererStep(ARenderer* renderer, bool play, const std::vector<Blend>& blends,
                                 std::int32_t stencilRef);
    // A particle step: Play restarts it (seeded from the presentation stream) with its blends;
    // Stop calls `stop`, after its blends when it has any.
    static void PlayParticleStep(ParticleSystem* particles, bool play, const std::vector<Blend>& blends,
                                 const std::function<void(ParticleSystem&)>& stop);
    // Blends inserted at their start delay into a sequence on scaled time.
    static void AddParticleBlend(Sequence& sequence, ParticleSystem& particles, const Blend& blend);
    static void AddRendererBlend(Sequence& sequence, ARenderer& renderer, const Blend& blend);

private:
    // One effect after its real-time delay; the Instantiate steps need a target.
    static Routine PlayEffect(Effect effect, Ref<AEntity> origin, Ref<AEntity> target, float scale,
                              std::int32_t stencilRef, float duration);
    Routine DelayedEffects(const std::vector<Effect>* effects, float delay, Ref<AEntity> origin,
                           Ref<AEntity> target);
    Routine TargetRoutine(Ref<AEntity> target, Ref<AEntity> origin, float launchDelay);

    std::vector<RoutineHandle> m_spellCouroutines;
};

} // namespace ostrel
