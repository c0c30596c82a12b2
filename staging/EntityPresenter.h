// The battlefield's presentation of one fighter: the fight's animator calls, its death shrink and
// fades and their undoing on revive, the stencil copies of its materials, its hit flash and hit
// effect, its sprites raised in front of the focus veil and the debug target line, all played on
// the fighter's character model. FighterPresentation dresses each spawned fighter with one.
#pragma once

#include "combat/CombatPorts.h"
#include "combat/FightInterfaces.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace ostrel
{

class Animator;
class CharacterModel;
class EntityCombatUI;
class ModelTemplates;
class ParticleSystem;
class SpellVisualSystem;
class SpriteRenderer;
class TargetLinkPreview;

class EntityPresenter final : public Component, public NullEntityPresenter
{
public:
    // Sprites that shared one authored material, and the copy they now share with the stencil
    // offset added. Sprites drawn without a material count as one group of the plain sprite
    // material, so that they fade like the others.
    struct MaterialGroup
    {
        std::shared_ptr<Material> authored; // null for the plain sprites
        std::shared_ptr<Material> copy;
        std::vector<Ref<SpriteRenderer>> renderers;
    };

    // Seconds of the death: the fades and the chest shrink start after kFadeDelay, the model
    // shrinks after kShrinkDelay; each lasts kDeathTweenDuration (game time).
    static constexpr float kFadeDelay = 1.5f;
    static constexpr float kShrinkDelay = 2.5f;
    static constexpr float kDeathTweenDuration = 1.0f;

    // The material of sprites drawn without one: the properties the fades and stencils read.
    static std::shared_ptr<Material> NewPlainSpriteMaterial();

    // Plays `entity` on `model`, whose object is the entity's m_characterModel; both live under
    // the entity, as this presenter does. The hit effect is the entity's particle template when
    // the engine has it, else a plain burst at the chest.
    void Present(ASensibleEntity& entity, CharacterModel& model);

    CharacterModel* model() const { return m_model.Get(); }
    bool colliderEnabled() const { return m_colliderEnabled; }
    const std::vector<MaterialGroup>& materialToSpriteRenderer() const { return m_materialToSpriteRenderer; }
    ParticleSystem* damageTakenParticle() const { return m_damageTaken.Get(); }
    TargetLinkPreview* targetLine() const { return m_targetLine.Get(); }

    void SetAnimatorBool(std::string_view name, bool value) override;
    void SetAnimatorTrigger(std::string_view name) override;
    void SetAnimatorFloat(std::string_view name, float value) override;
    void ResetAnimatorTrigger(std::string_view name) override;
    void SetAnimatorUnscaledTime(bool unscaled) override;
    void SetAnimatorSpeed(float speed) override;
    void ResetAnimator() override;
    void PlayDamageTaken() override;
    void PlayDeath() override;
    void RestoreAfterRevive() override;
    void SetColliderEnabled(bool enabled) override { m_colliderEnabled = enabled; }
    void ApplyStencilRef(std::int32_t stencilRef) override;
    void SetDebugFlash(bool white) override;
    void SetSpriteSorter(bool foreground) override;
    void InitTargetLine(Object* from, Object* to, bool playerSide) override;

    // The fight display over the fighter: built on the first set-up, initialised on each.
    void InitCombatUi(ASensibleEntity& entity) override;
    // The stat-modification icons the display shows, by the handle their record keeps.
    void UpdateIndicatorDuration(VisualHandle indicator, float ratio) override;
    void DestroyIndicator(VisualHandle indicator) override;
    EntityCombatUI* combatUi() const { return m_combatUi.Get(); }

    // --- Spell visuals: the fighter's one-use visuals, particles, marks and sequencers. A template
    // the engine does not know places nothing (handle 0) with an error line.
    VisualHandle PlaceVisual(const std::string& visualTemplate, Anchor anchor) override;
    void ForceStopVisual(VisualHandle visual) override;
    void DestroyVisual(VisualHandle visual) override;
    void PlayPassiveLink(const std::string& linkTemplate, ASensibleEntity& target, float duration,
                         float launchDelay) override;
    VisualHandle PlaceParticle(const std::string& particleTemplate, bool keepTemplateRotation) override;
    void PlayParticle(VisualHandle particle) override;
    void StopParticle(VisualHandle particle) override;
    void DestroyParticle(VisualHandle particle) override;
    VisualHandle InitMarkVisual(const std::string& markTemplate, ASensibleEntity* origin,
                                std::int32_t stage) override;
    void UpdateMarkStage(VisualHandle mark, std::int32_t stage) override;
    void PlayMarkTrigger(VisualHandle mark) override;
    void PlaySpell(const EntityList& targets, float launchDelay, bool passive) override;
    void StopSpell() override;
    void SetCharacterEndDelay(float endDelay, bool passive) override;
    // Places the sequencers of the hero `id` (spell_visuals.json) under this presenter's object.
    void PlaceSpellVisualSystems(std::string_view id);
    // The hero's sequencers (none for a fighter without one), and a placed visual by handle.
    SpellVisualSystem* spellVisualSystem(bool passive) const;
    Object* visual(VisualHandle handle) const;
    // --- End of the spell visuals.

protected:
    // A presentation destroyed before its fighter hands the fighter back to the null presenter.
    void OnDestroyed() override;

private:
    Animator* ModelAnimator() const;
    void KillDeathTweens();

    Ref<ASensibleEntity> m_entity;
    Ref<CharacterModel> m_model;
    Ref<ParticleSystem> m_damageTaken;
    Ref<TargetLinkPreview> m_targetLine;
    std::vector<MaterialGroup> m_materialToSpriteRenderer;
    bool m_colliderEnabled = true;
    Ref<SpriteRenderer> m_flashed;
    Color m_flashedColor = Color::White();
    Ref<EntityCombatUI> m_combatUi;

    // Spell visuals.
    VisualHandle Keep(Object* object);
    template <typename T>
    T* Visual(VisualHandle handle) const;
    Object* PlaceUnder(const std::string& visualTemplate, Object& anchor, bool keepTemplateRotation);
    Ref<SpellVisualSystem> m_spellVisualSystem;
    Ref<SpellVisualSystem> m_passiveSpellVisualSystem;
    std::map<VisualHandle, Ref<Object>> m_placedVisuals;
    VisualHandle m_lastVisual = 0;
};

// Dresses the fighters the combat spawner creates with their character model (built from the
// same record as the model templates) and an EntityPresenter, and places the model a spell focus
// films. It needs no template registered, so a headless fight can be dressed too.
class FighterPresentation final : public AFighterPresentation
{
public:
    // `models` hold each fighter's model record; not owned, they must outlive the fights.
    explicit FighterPresentation(const ModelTemplates& models) : m_models(models) {}

    // Nothing (the null presenter) for an id without a model.
    AEntityPresenter* Dress(ASensibleEntity& entity, std::string_view id) override;
    Object* PlaceFocusModel(const AHeroicEntity& hero, Object& parent) override;

private:
    // The fighter's model built under `parent` at its origin, or nullptr.
    CharacterModel* BuildModel(std::string_view id, Object& parent) const;

    const ModelTemplates& m_models;
};

} // namespace ostrel
