/*
 * Turns a cast into timed visual steps. PlaySpell starts routines on this component for the caster
 * and for the targets; these wait out their delays and hand lists of effects to the static
 * PlayEffects, which starts one routine per effect on the target entity. There an effect becomes a
 * renderer step, a particle step or a new instance of a template. Blends of a step are gathered
 * into one tween sequence, and a Stop step with blends hides or stops its part when that sequence
 * completes. m_spellCouroutines holds the per-target routines until the first launch, and
 * StopSpell reaches only what is in it.
 */
#include "staging/SpellVisualSystem.h"

#include "combat/AEntity.h"
#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "framework/Math2D.h"
#include "staging/InstancedSpellVisualSystem.h"

#include <memory>

namespace ostrel
{

namespace
{

using Blend = SpellVisualSystem::Blend;
using Effect = SpellVisualSystem::Effect;

Tween Eased(Tween tween, const Blend& blend)
{
    if (blend.custom)
        tween.SetEase(blend.customCurve);
    else
        tween.SetEase(blend.easeCurve);
    return tween;
}

// A tween of a private value from `from` to `to` that writes every step through `write`.
template <typename T>
Tween ValueTween(TweenManager& tweens, T from, T to, const Blend& blend, std::function<void(T)> write,
                 const void* target)
{
    // The getter and the setter share this value and keep it alive after the function returns. The
    // tween therefore starts at `from`, whatever the driven property holds at that moment.
    auto current = std::make_shared<T>(from);
    return Eased(tweens.To([current] { return *current; },
                           [current, write](T value)
                           {
                               *current = value;
                               write(value);
                           },
                           to, blend.duration, target),
                 blend);
}

// The sequence of a step's blends on a particle system or on a renderer, linked to the object
// that carries them.
Sequence BlendSequence(const std::vector<Blend>& blends, ParticleSystem* particles, ARenderer* renderer)
{
    // One of the two pointers must be set: with no particle system the renderer is dereferenced
    // unchecked.
    Object& owner = particles ? particles->GetObject() : renderer->GetObject();
    Sequence sequence = owner.engine().tweens().CreateSequence(&owner);
    // Blends overlap instead of queueing, as each is placed at its own start delay. With blends of
    // 0.4 s after 0.1 s and of 0.3 s after 0 s, the sequence completes at 0.5 s.
    for (const Blend& blend : blends)
        if (particles)
            SpellVisualSystem::AddParticleBlend(sequence, *particles, blend);
        else
            SpellVisualSystem::AddRendererBlend(sequence, *renderer, blend);
    sequence.LinkTo(owner.handleId());
    return sequence;
}

} // namespace

void SpellVisualSystem::PlayRendererStep(ARenderer* renderer, bool play, const std::vector<Blend>& blends,
                                         std::int32_t stencilRef)
{
    if (!renderer)
        return;
    if (play)
    {
        if (stencilRef > 0 && renderer->sharedMaterial())
            renderer->material().SetFloat("_Stencil_Ref", static_cast<float>(stencilRef));
        renderer->GetObject().SetActive(true);
        BlendSequence(blends, nullptr, renderer);
        return;
    }
    // Without blends there is nothing to wait for, so the object is hidden at once.
    if (blends.empty())
    {
        renderer->GetObject().SetActive(false);
        return;
    }
    // The renderer can be destroyed while its blends run, so the callback holds a Ref and tests it
    // before hiding the object.
    Ref<ARenderer> kept(renderer);
    BlendSequence(blends, nullptr, renderer)
        .OnComplete(
            [kept]
            {
                if (kept)
                    kept->GetObject().SetActive(false);
            });
}

void SpellVisualSystem::PlayParticleStep(ParticleSystem* particles, bool play,
                                         const std::vector<Blend>& blends,
                                         const std::function<void(ParticleSystem&)>& stop)
{
    if (!particles)
        return;
    if (play)
    {
        // The system is stopped before it gets its new seed and plays again, so a step that hits a
        // running system restarts it instead of being ignored or layered on top.
        particles->Stop();
        particles->seed = PresentationRandom().NextUInt32();
        particles->Play();
        if (!blends.empty())
            BlendSequence(blends, particles, nullptr);
        return;
    }
    if (blends.empty())
    {
        stop(*particles);
        return;
    }
    // Both the Ref and a copy of `stop` go into the callback, since it runs after this call has
    // returned and the caller's function object may be gone.
    Ref<ParticleSystem> kept(particles);
    BlendSequence(blends, particles, nullptr)
        .OnComplete(
            [kept, stop]
            {
                if (kept)
                    stop(*kept);
            });
}

namespace
{

// The origin's point a direction starts from: its feet for Feet, its chest otherwise.
Vec3 OriginPoint(const AEntity& origin, SpellVisualSystem::Position from)
{
    using Position = SpellVisualSystem::Position;
    return SpellVisualSystem::AnchorPosition(origin,
                                             from == Position::Feet ? Position::Feet : Position::Chest);
}

// Picks the parent of a new instance: none when the step does not attach, else the step's own
// target transform while that exists, else the anchor. The result can be null even for an
// attaching step, because an entity may lack the anchor; the instance is then placed by position.
Object* AttachTransform(const SpellVisualSystem::InstantiateInfo& info, Object* anchor)
{
    if (!info.attachToTarget)
        return nullptr;
    if (Object* target = info.targetTransform.Get())
        return target;
    return anchor;
}

// Places an instance at the target or at the origin and works out the direction it faces. Without
// an origin the target stands in for it, so a chest to chest direction becomes zero.
void InstantiateEffect(const Effect& effect, AEntity* origin, AEntity& target, float scale,
                       std::int32_t stencilRef, float duration)
{
    using Position = SpellVisualSystem::Position;
    const SpellVisualSystem::InstantiateInfo& info = effect.instantiateInfo;
    AEntity& from = origin ? *origin : target;
    Vec3 position;
    Vec3 direction;
    Object* attach = nullptr;
    if (info.useTargetPosition)
    {
        position = SpellVisualSystem::AnchorPosition(target, info.targetPosition);
        attach = AttachTransform(info, SpellVisualSystem::AnchorObject(target, info.targetPosition));
        // The direction runs from the origin's feet or chest to the anchor on the target. With the
        // origin's chest at (0, 1) and the target's anchor at (3, 2) it is (3, 1).
        direction = position - OriginPoint(from, info.fromPosition);
    }
    else
    {
        position = SpellVisualSystem::AnchorPosition(from, info.fromPosition);
        attach = AttachTransform(info, SpellVisualSystem::AnchorObject(from, info.fromPosition));
        // For a target position of Feet the line runs from the spawn place to the target's feet.
        // Any other target position uses chest to chest, so an offset spawn point does not tilt
        // the visual: with chests at (0, 1) and (4, 1) the direction is (4, 0) even when the
        // visual appears at (1, 2).
        direction = info.targetPosition == Position::Feet
                        ? SpellVisualSystem::AnchorPosition(target, Position::Feet) - position
                        : SpellVisualSystem::AnchorPosition(target, Position::Chest) -
                              SpellVisualSystem::AnchorPosition(from, Position::Chest);
    }
    InstancedSpellVisualSystem* instance =
        SpellVisualSystem::InstantiateSpellVisualSystem(effect, position, direction, attach);
    if (!instance)
        return;
    // Multiplying keeps the scale authored in the template: 0.5 with a factor of 2 gives 1. Scale
    // and stencil are set before StartVisual so that they are in place when its first steps run.
    instance->GetObject().transform().localScale = instance->GetObject().transform().localScale * scale;
    instance->SetStencilRef(stencilRef);
    instance->StartVisual(origin, duration);
}

} // namespace

void SpellVisualSystem::PlaySpell(const std::vector<Ref<AEntity>>& targets, float launchDelay,
                                  AEntity* origin)
{
    const Ref<AEntity> caster(origin);
    // The caster is passed as origin and as target, because PlayEffects runs its steps on the
    // target; without a caster these two play nothing. Their handles are not stored, so StopSpell
    // leaves them running.
    StartRoutine(DelayedEffects(&m_characterVisual.start, m_characterVisual.startDelay, caster, caster));
    StartRoutine(DelayedEffects(&m_characterVisual.end, m_characterVisual.endDelay, caster, caster));
    for (const Ref<AEntity>& target : targets)
        if (target)
            m_spellCouroutines.push_back(StartRoutine(TargetRoutine(target, caster, launchDelay)));
}

void SpellVisualSystem::StopSpell()
{
    for (RoutineHandle routine : m_spellCouroutines)
        StopRoutine(routine);
    m_spellCouroutines.clear();
}

std::size_t SpellVisualSystem::runningSpellRoutines() const
{
    // The list can still hold routines that have already ended, so each handle is asked instead of
    // taking the list's size.
    std::size_t running = 0;
    for (RoutineHandle routine : m_spellCouroutines)
        running += IsRoutineRunning(routine);
    return running;
}

// `effects` points into this component's own visuals and is read only after the wait, so the
// vector must still exist then. The entities are held as Refs for the same reason: either may be
// destroyed during the delay.
Routine SpellVisualSystem::DelayedEffects(const std::vector<Effect>* effects, float delay,
                                          Ref<AEntity> origin, Ref<AEntity> target)
{
    if (delay > 0.0f)
        co_await WaitRealSeconds(delay);
    PlayEffects(*effects, origin.Get(), target.Get());
}

Routine SpellVisualSystem::TargetRoutine(Ref<AEntity> target, Ref<AEntity> origin, float launchDelay)
{
    // The target's start and end effects run in routines of their own, beside the cast and launch
    // timing below. They are not added to m_spellCouroutines, so StopSpell does not stop them
    // through that list.
    StartRoutine(DelayedEffects(&m_targetVisual.start, m_targetVisual.startDelay, origin, target));
    StartRoutine(DelayedEffects(&m_targetVisual.end, m_targetVisual.endDelay, origin, target));
    // The delay is copied so that both waits use the same number even if the field changes in
    // between. With a castDelay of 0.2 and a launchDelay of 0.5, the second wait is 0.3 and the
    // launch comes 0.5 s after the start.
    const float castDelay = m_spellVisual.castDelay;
    if (castDelay > 0.0f)
        co_await WaitRealSeconds(castDelay);
    PlayEffects(m_spellVisual.cast, origin.Get(), target.Get());
    // A wait of no time still ends on the next frame, as a passive's launch does.
    co_await WaitRealSeconds(launchDelay - castDelay);
    // From the first launch on, a cancelled cast no longer reaches any target's sequence.
    m_spellCouroutines.clear();
    PlayEffects(m_spellVisual.launch, origin.Get(), target.Get());
}

void SpellVisualSystem::PlayEffects(const std::vector<Effect>& effects, AEntity* origin, AEntity* target,
                                    float visualEffectScale, std::int32_t stencilRef, float duration)
{
    if (!target || !target->IsActiveAndEnabled())
        return;
    // Step delays all count from this moment and do not add up along the list: steps with delays
    // 0.1 and 0.3 play at 0.1 s and 0.3 s. They do add to the delay of the calling routine.
    for (const Effect& effect : effects)
        target->StartRoutine(PlayEffect(effect, Ref<AEntity>(origin), Ref<AEntity>(target), visualEffectScale,
                                        stencilRef, duration));
}

// The effect is taken by value, so a waiting step does not depend on the list it came from.
Routine SpellVisualSystem::PlayEffect(Effect effect, Ref<AEntity> origin, Ref<AEntity> target, float scale,
                                      std::int32_t stencilRef, float duration)
{
    if (effect.delay > 0.0f)
        co_await WaitRealSeconds(effect.delay);
    // Instantiate is tested before the type, so such a step ignores its type, its part and its
    // blends.
    if (effect.mode == Effect::Mode::Instantiate)
    {
        if (target)
            InstantiateEffect(effect, origin.Get(), *target, scale, stencilRef, duration);
    }
    else if (effect.type == Effect::Type::Renderer)
        PlayRendererStep(effect.renderer.Get(), effect.mode == Effect::Mode::Play, effect.blends, stencilRef);
    else
        PlayParticleStep(effect.particleSystem.Get(), effect.mode == Effect::Mode::Play, effect.blends,
                         [](ParticleSystem& particles) { particles.Stop(); });
}

InstancedSpellVisualSystem* SpellVisualSystem::InstantiateSpellVisualSystem(const Effect& effect,
                                                                            Vec3 position, Vec3 direction,
                                                                            Object* attachTransform)
{
    Engine& engine = Engine::Current();
    const std::string& name = effect.instantiateInfo.templateToInstanciate;
    if (!engine.templates().Has(name))
    {
        Log::Error("Spell visuals: no visual template \"" + name + "\"");
        return nullptr;
    }
    // When attached, the instance takes the transform's own position and rotation; `position` then
    // matters only for the Direction rotation below.
    Object* object = attachTransform
                         ? engine.Instantiate(name, attachTransform->transform().GetPosition(),
                                              attachTransform->transform().GetRotation(), attachTransform)
                         : engine.Instantiate(name, position, 0.0f, VisualRoot());
    if (effect.instantiateInfo.rotation == InstantiateInfo::Rotation::Direction)
        object->transform().SetRotation(Math2D::LookAt2DRight(position, position + direction));
    // A template without the component is an authoring error. Its object is destroyed here, so a
    // null result leaves nothing behind in the scene.
    auto* instance = object->GetComponent<InstancedSpellVisualSystem>();
    if (!instance)
    {
        Log::Error("Spell visuals: the template \"" + name + "\" is not a spell visual");
        engine.Destroy(object);
    }
    return instance;
}

// Feet is the entity's own object and is never null. The other anchors are Refs on the entity and
// may give null, which AnchorPosition replaces with the entity's position.
Object* SpellVisualSystem::AnchorObject(AEntity& entity, Position position)
{
    switch (position)
    {
    case Position::Chest:
        return entity.pivotTransform.Get();
    case Position::ProjectileSpawn:
        return entity.m_projectileSpawn.Get();
    case Position::SpellSpawn:
        return entity.m_spellSpawn.Get();
    case Position::Feet:
        break;
    }
    return &entity.GetObject();
}

Vec3 SpellVisualSystem::AnchorPosition(const AEntity& entity, Position position)
{
    const Object* anchor = AnchorObject(const_cast<AEntity&>(entity), position);
    return (anchor ? *anchor : entity.GetObject()).transform().GetPosition();
}

Object* SpellVisualSystem::VisualRoot()
{
    CombatManager* manager = CombatManager::Instance();
    return manager ? &manager->GetObject() : nullptr;
}

Random& SpellVisualSystem::PresentationRandom()
{
    // Created on the first call and shared by every caller, so each draw shifts the seeds that
    // later callers get.
    static Random stream(0x5EED'F00Du, 7);
    return stream;
}

void SpellVisualSystem::AddParticleBlend(Sequence& sequence, ParticleSystem& particles, const Blend& blend)
{
    using Property = Blend::ParticleSystemProperty;
    TweenManager& tweens = particles.GetEngine().tweens();
    const Property property = blend.particleSystemProperty;
    Ref<ParticleSystem> kept(&particles);
    Tween tween;
    // A Color blend writes only the start color and a number blend only the other properties. A
    // mismatched pair changes nothing but still takes up its time in the sequence. Unlike a
    // renderer blend, nothing is written before the tween itself runs.
    if (blend.type == Blend::Type::Color)
        tween = ValueTween<Color>(
            tweens, blend.colorValues[0], blend.colorValues[1], blend,
            [kept, property](Color value)
            {
                if (kept && property == Property::StartColor)
                    kept->startColor = value;
            },
            &particles);
    else
        tween = ValueTween<float>(
            tweens, blend.floatValues[0], blend.floatValues[1], blend,
            [kept, property](float value)
            {
                if (!kept)
                    return;
                if (property == Property::LifetTime)
                    kept->startLifetime = {value, value};
                else if (property == Property::RateOverTime)
                    kept->rateOverTime = value;
                else if (property == Property::SimulationSpeed)
                    kept->simulationSpeed = value;
                else if (property == Property::StartSpeed)
                    kept->startSpeed = {value, value};
            },
            &particles);
    sequence.Insert(blend.startDelay, tween);
}

void SpellVisualSystem::AddRendererBlend(Sequence& sequence, ARenderer& renderer, const Blend& blend)
{
    // Without a material there is nothing to blend, and the sequence gets no entry for this blend.
    if (!renderer.sharedMaterial())
        return;
    Material& material = renderer.material();
    TweenManager& tweens = renderer.GetEngine().tweens();
    const std::string property = blend.shaderProperty;
    // The material is held by plain pointer, so the setters below test the renderer's Ref before
    // touching it.
    Material* target = &material;
    Ref<ARenderer> kept(&renderer);
    Tween tween;
    if (blend.type == Blend::Type::Color)
    {
        // The first value is written at once, so it already shows during the start delay. When two
        // blends of a step drive the same property, the first value of the later one is what shows
        // until a tween writes.
        material.SetColor(property, blend.colorValues[0]);
        tween = ValueTween<Color>(
            tweens, blend.colorValues[0], blend.colorValues[1], blend,
            [kept, target, property](Color value)
            {
                if (kept)
                    target->SetColor(property, value);
            },
            target);
    }
    else if (blend.type == Blend::Type::Vector3)
    {
        // Material vectors keep x and y; the w of an authored vector is 0.
        const Vec2 from(blend.vectorValues[0].x, blend.vectorValues[0].y);
        const Vec2 to(blend.vectorValues[1].x, blend.vectorValues[1].y);
        material.SetVector(property, from);
        tween = ValueTween<Vec2>(
            tweens, from, to, blend,
            [kept, target, property](Vec2 value)
            {
                if (kept)
                    target->SetVector(property, value);
            },
            target);
    }
    else
    {
        material.SetFloat(property, blend.floatValues[0]);
        tween = ValueTween<float>(
            tweens, blend.floatValues[0], blend.floatValues[1], blend,
            [kept, target, property](float value)
            {
                if (kept)
                    target->SetFloat(property, value);
            },
            target);
    }
    sequence.Insert(blend.startDelay, tween);
}

} // namespace ostrel
