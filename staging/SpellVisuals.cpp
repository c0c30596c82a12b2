/*
 * Plays single visuals outside a sequencer: spell visuals, loose particles, area shapes and the
 * visuals of deliveries. Template names pass through Known before anything is created, and spell
 * visuals then go through SpellVisualSystem's static functions. Loose particles and trails taken
 * off a delivery are removed by DestroyAfter, whose routines run on this component.
 */
#include "staging/SpellVisuals.h"

#include "combat/AEntity.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "staging/AoeMeshGenerator.h"
#include "staging/InstancedSpellVisualSystem.h"
#include "staging/SpellVisualSystem.h"

#include <algorithm>

namespace ostrel
{

namespace
{

// Loose particles are gone once their longest life is over.
constexpr float kParticleLifetime = 3.0f;

} // namespace

void SpellVisuals::OnCreated()
{
    // A generator that is already set is kept, together with its own container.
    if (!aoeMeshGenerator)
    {
        aoeMeshGenerator = GetObject().AddComponent<AoeMeshGenerator>();
        aoeMeshGenerator->m_container = &GetObject();
    }
}

bool SpellVisuals::Known(const std::string& name)
{
    if (GetEngine().templates().Has(name))
        return true;
    // Each missing name is logged once and then remembered, so a visual requested again and again
    // does not flood the log.
    if (std::find(m_missing.begin(), m_missing.end(), name) == m_missing.end())
    {
        m_missing.push_back(name);
        Log::Error("Spell visuals: no visual template \"" + name + "\"");
    }
    return false;
}

void SpellVisuals::PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3 direction,
                                   AEntity* parent, AEntity* origin, float scale, std::int32_t stencilRef)
{
    const InstantiateInfo& record = info.instantiateInfo;
    if (!Known(record.templateToInstanciate))
        return;
    SpellVisualSystem::Effect effect;
    effect.mode = SpellVisualSystem::Effect::Mode::Instantiate;
    effect.instantiateInfo.templateToInstanciate = record.templateToInstanciate;
    // The two enums are converted by number, here and for the anchor below, so their values must
    // stay in step.
    effect.instantiateInfo.rotation =
        static_cast<SpellVisualSystem::InstantiateInfo::Rotation>(record.rotation);
    const auto anchor = static_cast<SpellVisualSystem::Position>(
        record.useTargetPosition ? record.targetPosition : record.fromPosition);
    // The parent alone decides on attachment here. Without one, or when it lacks the anchor, the
    // visual is created at `position`.
    Object* attach = parent ? SpellVisualSystem::AnchorObject(*parent, anchor) : nullptr;
    InstancedSpellVisualSystem* instance =
        SpellVisualSystem::InstantiateSpellVisualSystem(effect, position, direction, attach);
    if (!instance)
        return;
    instance->GetObject().transform().localScale = instance->GetObject().transform().localScale * scale;
    instance->SetStencilRef(stencilRef);
    instance->StartVisual(origin, info.duration);
}

void SpellVisuals::PlayParticleAt(const std::string& particleTemplate, Vec3 position)
{
    if (!Known(particleTemplate))
        return;
    Object* object = GetEngine().Instantiate(particleTemplate, position, 0.0f, &GetObject());
    // Seeds are drawn per system, so copies of one template do not all look the same.
    for (ParticleSystem* particles : object->GetComponentsInChildren<ParticleSystem>(true))
        particles->seed = SpellVisualSystem::PresentationRandom().NextUInt32();
    DestroyAfter(*object, kParticleLifetime);
}

void SpellVisuals::GenerateAoeMesh(Vec3 position, Vec3 fromPosition, Vec3 direction,
                                   const SpellInfo::AreaOfEffect& area, Object* owner)
{
    AoeMeshGenerator* generator = aoeMeshGenerator.Get();
    if (!generator)
        return;
    // The last argument is true only for a shape without an owner; an owned shape is moved under
    // its owner below.
    Object* shape = generator->GenerateAoeMesh(position, fromPosition, direction, area, owner == nullptr);
    if (shape && owner)
        shape->SetParent(owner, true);
}

void SpellVisuals::PlayDeliveryVisual(const std::string& visualTemplate, Object& owner, AEntity* origin,
                                      float facing)
{
    if (!Known(visualTemplate))
        return;
    Object* object = GetEngine().Instantiate(visualTemplate, owner.transform().GetPosition(),
                                             owner.transform().GetRotation(), &owner);
    object->transform().localScale.z = facing;
    // The component is optional here: a template without it stays as a plain child of the owner.
    if (auto* instance = object->GetComponent<InstancedSpellVisualSystem>())
        instance->StartVisual(origin, -1.0f);
}

// Moves trails from a delivery to the delivery's parent so that they can fade after it is gone. It
// must run before the delivery is destroyed, since its children go with it.
void SpellVisuals::KeepTrails(Object& delivery)
{
    Object* parent = delivery.parent();
    for (InstancedSpellVisualSystem* visual :
         delivery.GetComponentsInChildren<InstancedSpellVisualSystem>(true))
    {
        for (const Ref<TrailRenderer>& trail : visual->trails)
            if (trail)
            {
                trail->GetObject().SetParent(parent, true);
                // The trail's time is how long its path lasts, so a trail of 0.3 s is removed 0.3
                // s after it was taken off.
                DestroyAfter(trail->GetObject(), trail->time);
            }
        for (const Ref<ParticleSystem>& particles : visual->psTrails)
            if (particles)
            {
                // The particle trail is stopped first, so it only fades out in its new place.
                particles->Stop(true, false);
                particles->GetObject().SetParent(parent, true);
                DestroyAfter(particles->GetObject(), particles->duration);
            }
    }
}

void SpellVisuals::DestroyAfter(Object& object, float seconds)
{
    // The lambda captures nothing on purpose: it is a temporary that is gone while the routine
    // still waits, and captures would go with it. Its parameters are copied into the routine and
    // last. The Ref covers an object destroyed earlier by something else.
    StartRoutine(
        [](Ref<Object> placed, float wait) -> Routine
        {
            co_await WaitSeconds(wait);
            if (placed)
                placed->engine().Destroy(placed.Get());
        }(Ref<Object>(&object), seconds));
}

} // namespace ostrel
