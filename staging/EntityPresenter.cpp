/*
 * Turns the fight's calls on one fighter into changes on engine objects, which it holds by Ref and
 * looks up again at the moment of use. Dress builds the model, adds the presenter beside it and
 * calls Present, which stores the entity and model the later calls work on. ApplyStencilRef fills
 * the list of material copies that PlayDeath fades and RestoreAfterRevive makes opaque again, so
 * without it a death shrinks the fighter but fades nothing. Placed visuals go out as number
 * handles from Keep, and the later calls find the object through that number.
 */
#include "staging/EntityPresenter.h"

#include "combat/AHeroicEntity.h"
#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/CharacterModel.h"
#include "staging/EntityCombatUI.h"
#include "staging/EntityCombatUIBuilder.h"
#include "staging/GameManager.h"
#include "staging/InstancedSpellVisualSystem.h"
#include "staging/MarkVisualSystem.h"
#include "staging/ModelTemplates.h"
#include "staging/SpellVisualContent.h"
#include "staging/SpellVisualSystem.h"
#include "staging/StatModifierIndicator.h"
#include "staging/TargetLinkPreview.h"

#include <algorithm>
#include <string>

namespace ostrel
{

namespace
{

// Float properties faded beside the alpha of _Color. A material may lack either one: GetFloat then
// gives an empty optional and the property is skipped.
constexpr const char* kFadedProperties[] = {"_Opacity", "_Intensity"};

// The plain burst of a fighter whose hit effect the engine does not know.
ParticleSystem* AddPlainHitBurst(Object& chest)
{
    // Its settings are in place before its hooks run, so it does not play on creation.
    Engine::BuildScope build(chest.engine());
    Object* effect = chest.engine().CreateObject("damageTaken", &chest);
    auto* particles = effect->AddComponent<ParticleSystem>();
    // With playOnAwake and looping off, the effect waits for PlayDamageTaken and ends by itself
    // after one run.
    particles->playOnAwake = false;
    particles->looping = false;
    particles->duration = 0.3f;
    // No steady stream: the particles come from the burst entry alone, so a hit gives one short
    // puff.
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, 6}};
    particles->startLifetime = {0.2f, 0.35f};
    particles->startSpeed = {1.0f, 2.0f};
    particles->shapeSpread = 180.0f;
    particles->startColor = Color::FromRgb(0xFFE0A0);
    particles->endColor = Color(1.0f, 0.5f, 0.3f, 0.0f);
    return particles;
}

// Falls back to the plain burst in three cases: an empty name, a name the engine has no template
// for, and a template that holds no ParticleSystem. The caller therefore gets a particle system
// either way.
ParticleSystem* PlaceHitEffect(Engine& engine, const std::string& particleTemplate, Object& chest)
{
    if (particleTemplate.empty() || !engine.templates().Has(particleTemplate))
        return AddPlainHitBurst(chest);
    Object* effect = engine.Instantiate(particleTemplate, chest.transform().GetPosition(), 0.0f, &chest);
    auto* particles = effect->GetComponentInChildren<ParticleSystem>(true);
    return particles ? particles : AddPlainHitBurst(chest);
}

} // namespace

std::shared_ptr<Material> EntityPresenter::NewPlainSpriteMaterial()
{
    // These are the properties the other methods look for. _Stencil_Ref starts at 0, so the offset
    // added by ApplyStencilRef becomes the number itself: 0 + 3 = 3. _Intensity is absent, so its
    // fade is skipped for plain sprites.
    return std::make_shared<Material>(
        "Sprites-Default", std::vector<std::pair<std::string, MaterialValue>>{
                               {"_Color", Color::White()}, {"_Opacity", 1.0f}, {"_Stencil_Ref", 0.0f}});
}

void EntityPresenter::Present(ASensibleEntity& entity, CharacterModel& model)
{
    m_entity = &entity;
    m_model = &model;
    // A fighter without a chest pivot gets its hit effect under the presenter's own object.
    Object* chest = entity.pivotTransform.Get();
    m_damageTaken = PlaceHitEffect(GetEngine(), entity.m_damageTakenPS, chest ? *chest : GetObject());
}

void EntityPresenter::OnDestroyed()
{
    // The identity check matters when the fighter has been given another presenter since: the old
    // one must not clear its successor on the way out.
    ASensibleEntity* entity = m_entity.Get();
    if (entity && &entity->presenter() == this)
        entity->SetPresenter(nullptr);
}

// A missing model and a missing animator both come back as null, which turns the animator calls
// below into no-ops.
Animator* EntityPresenter::ModelAnimator() const
{
    const CharacterModel* model = m_model.Get();
    return model ? model->m_animator.Get() : nullptr;
}

void EntityPresenter::SetAnimatorBool(std::string_view name, bool value)
{
    if (Animator* animator = ModelAnimator())
        animator->SetBool(std::string(name), value);
}

void EntityPresenter::SetAnimatorTrigger(std::string_view name)
{
    if (Animator* animator = ModelAnimator())
        animator->SetTrigger(std::string(name));
}

void EntityPresenter::SetAnimatorFloat(std::string_view name, float value)
{
    if (Animator* animator = ModelAnimator())
        animator->SetFloat(std::string(name), value);
}

void EntityPresenter::ResetAnimatorTrigger(std::string_view name)
{
    if (Animator* animator = ModelAnimator())
        animator->ResetTrigger(std::string(name));
}

void EntityPresenter::SetAnimatorUnscaledTime(bool unscaled)
{
    if (Animator* animator = ModelAnimator())
        animator->updateMode = unscaled ? Animator::UpdateMode::UnscaledTime : Animator::UpdateMode::Normal;
}

void EntityPresenter::SetAnimatorSpeed(float speed)
{
    if (Animator* animator = ModelAnimator())
        animator->SetSpeed(speed);
}

void EntityPresenter::ResetAnimator()
{
    if (Animator* animator = ModelAnimator())
        animator->Rebind();
}

void EntityPresenter::PlayDamageTaken()
{
    if (ParticleSystem* particles = m_damageTaken.Get())
        particles->Play();
}

// With the header's times, the chest shrink and the fades run from 1.5 to 2.5 s and the model
// shrink from 2.5 to 3.5 s, so the sprites have faded out by the time the model starts to shrink.
void EntityPresenter::PlayDeath()
{
    ASensibleEntity* entity = m_entity.Get();
    if (!entity)
        return;
    // The material tweens below capture raw pointers to copies held by this presenter's list, so
    // they are linked to this object rather than left to run on their own.
    const HandleId owner = GetObject().handleId();
    if (Object* model = entity->m_characterModel.Get())
        TweenScale(model->transform(), 0.0f, kDeathTweenDuration)
            .SetDelay(kShrinkDelay)
            .SetEase(Ease::InOutSine);
    // The hit effect, particles and marks are placed under the chest, so they shrink along with
    // it.
    if (Object* chest = entity->pivotTransform.Get())
        TweenScale(chest->transform(), 0.0f, kDeathTweenDuration)
            .SetDelay(kFadeDelay)
            .SetEase(Ease::InOutSine);
    TweenManager& tweens = GetEngine().tweens();
    for (const MaterialGroup& group : m_materialToSpriteRenderer)
    {
        Material* material = group.copy.get();
        // Tested before the tween is made because its getter and setter dereference the optional
        // without a check at each step.
        if (material->GetColor("_Color"))
            tweens
                .To([material] { return material->GetColor("_Color")->a; },
                    [material](float alpha)
                    {
                        // Reads the color afresh at each step and changes just the alpha, so a
                        // tint set during the fade is kept.
                        Color color = *material->GetColor("_Color");
                        color.a = alpha;
                        material->SetColor("_Color", color);
                    },
                    0.0f, kDeathTweenDuration, material)
                .SetDelay(kFadeDelay)
                .SetEase(Ease::OutSine)
                .LinkTo(owner);
        // The material is also passed as the tween's target, which is how KillDeathTweens finds
        // these fades again.
        for (const char* property : kFadedProperties)
            if (material->GetFloat(property))
                tweens
                    .To([material, property] { return *material->GetFloat(property); },
                        [material, property](float value) { material->SetFloat(property, value); }, 0.0f,
                        kDeathTweenDuration, material)
                    .SetDelay(kFadeDelay)
                    .SetEase(Ease::OutSine)
                    .LinkTo(owner);
    }
}

// Ends tweens by target, the two transforms and the material copies, so it needs no list of what
// PlayDeath started. Anything else tweening those same targets stops too.
void EntityPresenter::KillDeathTweens()
{
    TweenManager& tweens = GetEngine().tweens();
    if (ASensibleEntity* entity = m_entity.Get())
    {
        if (Object* model = entity->m_characterModel.Get())
            tweens.KillAll(&model->transform());
        if (Object* chest = entity->pivotTransform.Get())
            tweens.KillAll(&chest->transform());
    }
    for (const MaterialGroup& group : m_materialToSpriteRenderer)
        tweens.KillAll(group.copy.get());
}

void EntityPresenter::RestoreAfterRevive()
{
    // Has to come first. On a revive 2 s into the death the fades are half done, and a fade left
    // running would overwrite the values set below and carry them on to 0.
    KillDeathTweens();
    for (const MaterialGroup& group : m_materialToSpriteRenderer)
    {
        Material& material = *group.copy;
        if (std::optional<Color> color = material.GetColor("_Color"))
        {
            color->a = 1.0f;
            material.SetColor("_Color", *color);
        }
        // PlayDeath stores no starting values, so full is taken to be 1 for both properties.
        for (const char* property : kFadedProperties)
            if (material.GetFloat(property))
                material.SetFloat(property, 1.0f);
    }
}

// Gives the fighter's sprites private material copies with the stencil number added. It works in
// two passes: first the renderers are grouped by authored material, then one copy per group is
// made and handed out.
void EntityPresenter::ApplyStencilRef(std::int32_t stencilRef)
{
    ASensibleEntity* entity = m_entity.Get();
    if (!entity)
        return;
    // Built beside the old list, which is still needed to look up the authored material of
    // renderers handled by an earlier call.
    std::vector<MaterialGroup> groups;
    for (SpriteRenderer* renderer : entity->GetObject().GetComponentsInChildren<SpriteRenderer>(true))
    {
        // A second stencil number starts again from the authored materials.
        const auto earlier =
            std::find_if(m_materialToSpriteRenderer.begin(), m_materialToSpriteRenderer.end(),
                         [renderer](const MaterialGroup& group)
                         {
                             return std::any_of(group.renderers.begin(), group.renderers.end(),
                                                [renderer](const Ref<SpriteRenderer>& listed)
                                                { return listed.Get() == renderer; });
                         });
        // A renderer seen before now carries a copy with the old offset in it, so its authored
        // material is taken from the old group. With an authored number of 1, a call with 2 gives
        // 3 and a later call with 5 gives 1 + 5 = 6; starting from the copy would give 8.
        const std::shared_ptr<Material> authored =
            earlier != m_materialToSpriteRenderer.end() ? earlier->authored : renderer->sharedMaterial();
        // Sprites that shared a material go on sharing one copy, so a death needs one set of fades
        // per material and not per sprite. Null compares equal to null, which gathers the plain
        // sprites into one group.
        auto group =
            std::find_if(groups.begin(), groups.end(),
                         [&authored](const MaterialGroup& listed) { return listed.authored == authored; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {authored, nullptr, {}});
        group->renderers.emplace_back(renderer);
    }
    for (MaterialGroup& group : groups)
    {
        // Copied by value, so the offset and the later fades leave the authored material, which
        // other objects may use, unchanged.
        group.copy = group.authored ? std::make_shared<Material>(*group.authored) : NewPlainSpriteMaterial();
        // The number is added to the authored one, which keeps the differences between a fighter's
        // materials: 0 and 1 become 4 and 5 with an offset of 4. A material without the property
        // is left without it.
        if (const std::optional<float> authoredRef = group.copy->GetFloat("_Stencil_Ref"))
            group.copy->SetFloat("_Stencil_Ref", *authoredRef + static_cast<float>(stencilRef));
        for (const Ref<SpriteRenderer>& renderer : group.renderers)
            renderer->SetSharedMaterial(group.copy);
    }
    // Replaced last, once the renderers hold the new copies and the old groups are no longer read.
    m_materialToSpriteRenderer = std::move(groups);
}

void EntityPresenter::SetDebugFlash(bool white)
{
    // Turning the flash off gives back the stored color and forgets the sprite, even if that
    // sprite is gone, so that the next flash can start. Without a flash under way it changes
    // nothing.
    if (!white)
    {
        if (SpriteRenderer* flashed = m_flashed.Get())
            flashed->color = m_flashedColor;
        m_flashed = nullptr;
        return;
    }
    const CharacterModel* model = m_model.Get();
    SpriteRenderer* first = model ? model->GetObject().GetComponentInChildren<SpriteRenderer>() : nullptr;
    // A second white call during a flash must stop here, or it would store white as the color to
    // return to.
    if (!first || m_flashed)
        return;
    m_flashed = first;
    m_flashedColor = first->color;
    first->color = Color::White();
}

void EntityPresenter::SetSpriteSorter(bool foreground)
{
    if (CharacterModel* model = m_model.Get())
        model->SetSpriteSorter(foreground);
}

void EntityPresenter::InitTargetLine(Object* from, Object* to, bool playerSide)
{
    // Created on the first call under this object, then kept; later calls just set the same line
    // up again with new ends.
    if (!m_targetLine)
        m_targetLine = TargetLinkPreview::Create(GetEngine(), &GetObject());
    m_targetLine->Init(from, to, playerSide);
}

void EntityPresenter::InitCombatUi(ASensibleEntity& entity)
{
    if (!m_combatUi)
        m_combatUi = &EntityCombatUIBuilder::Build(entity);
    m_combatUi->Init(entity, entity.entitySide());
}

// Indicator handles are resolved by the combat display, not by m_placedVisuals, so they must not
// be mixed with the handles Keep gives out. Without a display, or for a handle it does not know,
// the call does nothing.
void EntityPresenter::UpdateIndicatorDuration(VisualHandle indicator, float ratio)
{
    const EntityCombatUI* display = m_combatUi.Get();
    if (StatModifierIndicator* shown = display ? display->StatModifier(indicator) : nullptr)
        shown->UpdateDuration(ratio);
}

void EntityPresenter::DestroyIndicator(VisualHandle indicator)
{
    const EntityCombatUI* display = m_combatUi.Get();
    if (StatModifierIndicator* shown = display ? display->StatModifier(indicator) : nullptr)
        shown->DestroyIndicator();
}

// --- Spell visuals ------------------------------------------------------------------------------

void EntityPresenter::PlaceSpellVisualSystems(std::string_view id)
{
    for (const bool passive : {false, true})
    {
        // One name for the active sequencer and one for the passive. Having neither template is
        // normal for a fighter, so a missing one is passed over without the error line PlaceUnder
        // writes.
        const std::string name = SpellVisualContent::SequencerTemplate(id, passive);
        if (!GetEngine().templates().Has(name))
            continue;
        Object* root =
            GetEngine().Instantiate(name, GetObject().transform().GetPosition(), 0.0f, &GetObject());
        (passive ? m_passiveSpellVisualSystem : m_spellVisualSystem) =
            root->GetComponent<SpellVisualSystem>();
    }
}

VisualHandle EntityPresenter::Keep(Object* object)
{
    if (!object)
        return 0;
    // Incremented before use, so the first handle is 1 and 0 stays free to mean nothing was
    // placed. Numbers are not handed out again: after 1, 2 and 3, erasing 2 still makes the next
    // one 4.
    m_placedVisuals[++m_lastVisual] = object;
    return m_lastVisual;
}

// Searches the placed object and its children, so the component may sit below the template's root.
// A handle of 0, an erased handle or an absent component gives null, and the callers then do
// nothing.
template <typename T>
T* EntityPresenter::Visual(VisualHandle handle) const
{
    Object* object = visual(handle);
    return object ? object->GetComponentInChildren<T>(true) : nullptr;
}

Object* EntityPresenter::visual(VisualHandle handle) const
{
    // Uses find so that an unknown handle adds no entry. A known handle can still give null when
    // its object has been destroyed elsewhere.
    const auto found = m_placedVisuals.find(handle);
    return found == m_placedVisuals.end() ? nullptr : found->second.Get();
}

SpellVisualSystem* EntityPresenter::spellVisualSystem(bool passive) const
{
    return (passive ? m_passiveSpellVisualSystem : m_spellVisualSystem).Get();
}

// Places the visual at the anchor's position and as its child, so it moves and scales with it. The
// anchor's rotation is passed on unless keepTemplateRotation is set, when 0 is passed in its
// place.
Object* EntityPresenter::PlaceUnder(const std::string& visualTemplate, Object& anchor,
                                    bool keepTemplateRotation)
{
    if (!GetEngine().templates().Has(visualTemplate))
    {
        Log::Error("Spell visuals: no visual template \"" + visualTemplate + "\"");
        return nullptr;
    }
    return GetEngine().Instantiate(visualTemplate, anchor.transform().GetPosition(),
                                   keepTemplateRotation ? 0.0f : anchor.transform().GetRotation(), &anchor);
}

VisualHandle EntityPresenter::PlaceVisual(const std::string& visualTemplate, Anchor anchor)
{
    ASensibleEntity* entity = m_entity.Get();
    if (!entity)
        return 0;
    // The cast carries the number over unchanged, so Anchor and SpellVisualSystem::Position must
    // list the same places under the same values. Where the fighter has no such anchor, its own
    // object is used.
    Object* at = SpellVisualSystem::AnchorObject(*entity, static_cast<SpellVisualSystem::Position>(anchor));
    Object* placed = PlaceUnder(visualTemplate, at ? *at : entity->GetObject(), false);
    // A template without this component at its root is still placed and gets a handle; it is just
    // not started.
    if (auto* instance = placed ? placed->GetComponent<InstancedSpellVisualSystem>() : nullptr)
        instance->StartVisual(entity, -1.0f);
    return Keep(placed);
}

// Stops the visual and drops its handle, but does not destroy the object itself, unlike
// DestroyVisual.
void EntityPresenter::ForceStopVisual(VisualHandle visual)
{
    if (auto* instance = Visual<InstancedSpellVisualSystem>(visual))
        instance->ForceStop();
    m_placedVisuals.erase(visual);
}

void EntityPresenter::DestroyVisual(VisualHandle visual)
{
    // The parameter hides the method of the same name, hence this->. The handle is erased below
    // even if the object is already gone.
    if (Object* object = this->visual(visual))
        GetEngine().Destroy(object);
    m_placedVisuals.erase(visual);
}

void EntityPresenter::PlayPassiveLink(const std::string& linkTemplate, ASensibleEntity& target,
                                      float duration, float launchDelay)
{
    ASensibleEntity* entity = m_entity.Get();
    Object* chest = target.pivotTransform.Get();
    // An empty name means no link is wanted, and testing it here keeps PlaceUnder from logging an
    // error. The link gets no handle; it is started with its duration and cannot be stopped
    // through this presenter later.
    if (!linkTemplate.empty() && chest)
        if (Object* placed = PlaceUnder(linkTemplate, *chest, false))
            if (auto* instance = placed->GetComponent<InstancedSpellVisualSystem>())
                instance->StartVisual(entity, duration);
    // Independent of the link above: the passive sequencer plays toward the target even when no
    // link was placed.
    if (SpellVisualSystem* passive = m_passiveSpellVisualSystem.Get())
    {
        // Set before PlaySpell so that the play started next already has this delay.
        passive->SetCharacterEndDelay(duration);
        passive->PlaySpell({Ref<AEntity>(&target)}, launchDelay, entity);
    }
}

VisualHandle EntityPresenter::PlaceParticle(const std::string& particleTemplate, bool keepTemplateRotation)
{
    ASensibleEntity* entity = m_entity.Get();
    Object* chest = entity ? entity->pivotTransform.Get() : nullptr;
    // Unlike PlaceVisual, there is no fallback to the fighter's own object: without a chest
    // nothing is placed.
    if (!chest)
        return 0;
    Object* placed = PlaceUnder(particleTemplate, *chest, keepTemplateRotation);
    if (placed)
        for (ParticleSystem* particles : placed->GetComponentsInChildren<ParticleSystem>(true))
        {
            // Placed silent, to be started by PlayParticle. Stop ends what is already running, and
            // clearing playOnAwake covers systems whose start is still to come.
            particles->playOnAwake = false;
            particles->Stop(true, true);
        }
    return Keep(placed);
}

void EntityPresenter::PlayParticle(VisualHandle particle)
{
    if (auto* particles = Visual<ParticleSystem>(particle))
    {
        // A fresh seed makes repeated plays of the same particle differ; it is set before Play so
        // that this run uses it.
        particles->seed = SpellVisualSystem::PresentationRandom().NextUInt32();
        particles->Play();
    }
}

// Keeps the handle and the object, so PlayParticle can start the same particle again.
void EntityPresenter::StopParticle(VisualHandle particle)
{
    if (auto* particles = Visual<ParticleSystem>(particle))
        particles->Stop();
}

// Particles share the handle table with the other visuals, so the same removal serves both.
void EntityPresenter::DestroyParticle(VisualHandle particle)
{
    DestroyVisual(particle);
}

VisualHandle EntityPresenter::InitMarkVisual(const std::string& markTemplate, ASensibleEntity* origin,
                                             std::int32_t stage)
{
    ASensibleEntity* entity = m_entity.Get();
    Object* chest = entity ? entity->pivotTransform.Get() : nullptr;
    Object* placed = chest ? PlaceUnder(markTemplate, *chest, false) : nullptr;
    if (auto* mark = placed ? placed->GetComponent<MarkVisualSystem>() : nullptr)
    {
        // Init comes first so that the stage is applied to a mark that already knows its bearer
        // and origin.
        mark->Init(entity, origin);
        mark->UpdateStage(stage);
    }
    return Keep(placed);
}

void EntityPresenter::UpdateMarkStage(VisualHandle mark, std::int32_t stage)
{
    if (auto* visual = Visual<MarkVisualSystem>(mark))
        visual->UpdateStage(stage);
}

void EntityPresenter::PlayMarkTrigger(VisualHandle mark)
{
    if (auto* visual = Visual<MarkVisualSystem>(mark))
        visual->Trigger();
}

void EntityPresenter::PlaySpell(const EntityList& targets, float launchDelay, bool passive)
{
    SpellVisualSystem* sequencer = spellVisualSystem(passive);
    if (!sequencer)
        return;
    std::vector<Ref<AEntity>> entities;
    // Targets that no longer exist are left out: three targets with one gone reach the sequencer
    // as two. If none remain, the spell is still played with an empty list.
    for (const Ref<ASensibleEntity>& target : targets)
        if (target)
            entities.emplace_back(target.Get());
    sequencer->PlaySpell(entities, launchDelay, m_entity.Get());
}

// Stops the active sequencer and leaves the passive one running.
void EntityPresenter::StopSpell()
{
    if (SpellVisualSystem* sequencer = spellVisualSystem(false))
        sequencer->StopSpell();
}

void EntityPresenter::SetCharacterEndDelay(float endDelay, bool passive)
{
    if (SpellVisualSystem* sequencer = spellVisualSystem(passive))
        sequencer->SetCharacterEndDelay(endDelay);
}

CharacterModel* FighterPresentation::BuildModel(std::string_view id, Object& parent) const
{
    const CharacterModelRecord* record = m_models.Find(id);
    return record ? ModelTemplates::BuildModel(parent.engine(), *record, &parent) : nullptr;
}

// Returns the new presenter without setting it on the entity, which is left to the caller. A
// missing anchor or an id without a model record gives nullptr before anything has been changed on
// the entity.
AEntityPresenter* FighterPresentation::Dress(ASensibleEntity& entity, std::string_view id)
{
    Object* anchor = entity.modelTransform.Get();
    CharacterModel* model = anchor ? BuildModel(id, *anchor) : nullptr;
    if (!model)
        return nullptr;
    Object& root = model->GetObject();
    root.transform().localScale = entity.m_baseModelScale;
    // PlayDeath and KillDeathTweens reach the model through this field.
    entity.m_characterModel = &root;
    // A sibling of the model rather than its child, so the model's shrink at death does not scale
    // the presenter or the sequencers placed under it.
    Object* object = anchor->engine().CreateObject("presentation", anchor);
    auto* presenter = object->AddComponent<EntityPresenter>();
    presenter->Present(entity, *model);
    presenter->PlaceSpellVisualSystems(id);
    return presenter;
}

// The focus model gets no EntityPresenter, so its animator is set up directly here.
Object* FighterPresentation::PlaceFocusModel(const AHeroicEntity& hero, Object& parent)
{
    CharacterModel* model = BuildModel(hero.id, parent);
    if (!model)
        return nullptr;
    if (Animator* animator = model->m_animator.Get())
    {
        // Runs on unscaled time at speed 1, so the ability animation keeps its pace while game
        // time is slowed or stopped.
        animator->updateMode = Animator::UpdateMode::UnscaledTime;
        animator->SetSpeed(1.0f);
        animator->SetTrigger("ability");
    }
    // The model is placed and returned even when there is no game flow to move the camera.
    if (GameManager* flow = GameManager::Instance())
        flow->FocusCamera();
    return &model->GetObject();
}

} // namespace ostrel
