// The narrow ports through which the damageable entity reaches what other parts of the game
// fill: the catalog, the sound service, the spell executor, the mind-control side switch and the
// per-entity presentation. Each has a null twin that does nothing, so a fight runs headless.
#pragma once

#include "combat/EffectRecords.h"
#include "progression/rules/CatalogCharacter.h"
#include "progression/rules/ClassType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

class ASensibleEntity;
class Object;
class SpellInfo;

// Catalog records and title-data growth for the set-up from the catalog.
class AFightCatalog
{
public:
    virtual ~AFightCatalog() = default;
    // The hero's or monster's record, or nullptr when the catalog has no such id.
    virtual const CatalogCharacter* GetCharacterOrMonster(std::string_view id) const = 0;
    virtual StatGrowth GetStatGrowth() const = 0;
    // The hero asset registry's class of a hero id; nothing when the registry has no such hero.
    virtual std::optional<ClassType> GetHeroClassType(std::string_view id) const = 0;
};

class NullFightCatalog final : public AFightCatalog
{
public:
    const CatalogCharacter* GetCharacterOrMonster(std::string_view) const override { return nullptr; }
    StatGrowth GetStatGrowth() const override { return {}; }
    std::optional<ClassType> GetHeroClassType(std::string_view) const override { return std::nullopt; }
};

// The sound service: plays a sound of the library's effect keys ("HitSoundWarrior") with volume
// and pitch multipliers 1.
class ACombatSoundSink
{
public:
    virtual ~ACombatSoundSink() = default;
    virtual void PlaySfx(std::string_view key) = 0;
};

class NullCombatSoundSink final : public ACombatSoundSink
{
public:
    void PlaySfx(std::string_view) override {}
};

// Casts a spell from a caster on a given list of targets (mark spells); `from` is the entity the
// spell starts from, markCount the stack count handed to mark-count scalings.
class ASpellExecutor
{
public:
    virtual ~ASpellExecutor() = default;
    virtual void ExecuteSpellAOE(ASensibleEntity& caster, const SpellInfo& spell, const EntityList& targets,
                                 ASensibleEntity* from, std::int32_t markCount,
                                 const EntityList* alreadyAffected) = 0;
};

class NullSpellExecutor final : public ASpellExecutor
{
public:
    void ExecuteSpellAOE(ASensibleEntity&, const SpellInfo&, const EntityList&, ASensibleEntity*,
                         std::int32_t, const EntityList*) override
    {
    }
};

// The combat manager's side switch of a mind-controlled entity.
class AMindControl
{
public:
    virtual ~AMindControl() = default;
    virtual void MindControlStart(ASensibleEntity& entity) = 0;
    virtual void MindControlEnd(ASensibleEntity& entity) = 0;
};

class NullMindControl final : public AMindControl
{
public:
    void MindControlStart(ASensibleEntity&) override {}
    void MindControlEnd(ASensibleEntity&) override {}
};

// Presentation of one entity: animator, visuals, particles, indicators, fades and its fight
// display. Nothing here feeds back into the fight; handles are opaque and 0 means none.
class AEntityPresenter
{
public:
    enum class Anchor : std::int32_t
    {
        Chest = 0,
        Feet = 1,
        ProjectileSpawn = 2,
        SpellSpawn = 3,
    };

    virtual ~AEntityPresenter() = default;

    virtual void InitCombatUi(ASensibleEntity& entity) = 0;
    virtual void SetAnimatorBool(std::string_view name, bool value) = 0;
    virtual void SetAnimatorTrigger(std::string_view name) = 0;
    // Animator floats, trigger resets and the animator's clock (real time during an active cast's
    // focus); presentation only, so a presenter may leave them out.
    virtual void SetAnimatorFloat(std::string_view name, float value) { (void)name, (void)value; }
    virtual void ResetAnimatorTrigger(std::string_view name) { (void)name; }
    virtual void SetAnimatorUnscaledTime(bool unscaled) { (void)unscaled; }
    virtual void SetAnimatorSpeed(float speed) = 0;
    virtual void ResetAnimator() = 0;
    // Places a visual template under an anchor and plays it with the entity as origin.
    virtual VisualHandle PlaceVisual(const std::string& visualTemplate, Anchor anchor) = 0;
    virtual void ForceStopVisual(VisualHandle visual) = 0;
    // A channelled link: `linkTemplate` (none when empty) placed at the target's chest as its
    // child and played with this entity as origin for `duration` scaled seconds; the model's
    // passive sequencer, when it has one, ends `duration` after it plays on the target, which it
    // does after `launchDelay` seconds. Presentation only, so a presenter may leave it out.
    virtual void PlayPassiveLink(const std::string& linkTemplate, ASensibleEntity& target, float duration,
                                 float launchDelay)
    {
        (void)linkTemplate, (void)target, (void)duration, (void)launchDelay;
    }
    virtual void DestroyVisual(VisualHandle visual) = 0;
    // Particle effects under the chest anchor (over-time idle and burst effects).
    virtual VisualHandle PlaceParticle(const std::string& particleTemplate, bool keepTemplateRotation) = 0;
    virtual void PlayParticle(VisualHandle particle) = 0;
    // Stops emitting; live particles finish.
    virtual void StopParticle(VisualHandle particle) = 0;
    virtual void DestroyParticle(VisualHandle particle) = 0;
    virtual void PlayDamageTaken() = 0;
    virtual VisualHandle InitMarkVisual(const std::string& markTemplate, ASensibleEntity* origin,
                                        std::int32_t stage) = 0;
    virtual void UpdateMarkStage(VisualHandle mark, std::int32_t stage) = 0;
    virtual void PlayMarkTrigger(VisualHandle mark) = 0;
    virtual void UpdateIndicatorDuration(VisualHandle indicator, float ratio) = 0;
    virtual void DestroyIndicator(VisualHandle indicator) = 0;
    // The death shrink and fades, and their undoing on revive.
    virtual void PlayDeath() = 0;
    virtual void RestoreAfterRevive() = 0;
    virtual void SetColliderEnabled(bool enabled) = 0;
    // Gives each group of sprites sharing a material its own copy with the stencil offset added.
    virtual void ApplyStencilRef(std::int32_t stencilRef) = 0;
    // Turns the first sprite white (true) or gives it its colour back (false).
    virtual void SetDebugFlash(bool white) = 0;
    // The model's sprites in front of the spell focus's veil (true) or back among the other
    // fighters (false). Presentation only, so a presenter may leave it out.
    virtual void SetSpriteSorter(bool foreground) { (void)foreground; }
    // --- Spell visuals: the hero's sequencers of its active spell and of its passive. Presentation
    // only, so a presenter may leave them out.
    // Plays the sequencer on `targets`: cast effects after its own cast delay, launch effects
    // `launchDelay` real seconds from now.
    virtual void PlaySpell(const EntityList& targets, float launchDelay, bool passive)
    {
        (void)targets, (void)launchDelay, (void)passive;
    }
    // Stops the active spell's per-target sequences that have not launched yet (a cancelled cast).
    virtual void StopSpell() {}
    // Real seconds after a play at which the sequencer's caster end effects play.
    virtual void SetCharacterEndDelay(float endDelay, bool passive) { (void)endDelay, (void)passive; }
    // --- End of the spell visuals.
    // Debug fights: the target line from `from` to `to` (none: collapsed onto `from`), in the
    // colour of the player side or of the enemy side. Presentation only.
    virtual void InitTargetLine(Object* from, Object* to, bool playerSide)
    {
        (void)from, (void)to, (void)playerSide;
    }
};

class NullEntityPresenter : public AEntityPresenter
{
public:
    void InitCombatUi(ASensibleEntity&) override {}
    void SetAnimatorBool(std::string_view, bool) override {}
    void SetAnimatorTrigger(std::string_view) override {}
    void SetAnimatorSpeed(float) override {}
    void ResetAnimator() override {}
    VisualHandle PlaceVisual(const std::string&, Anchor) override { return 0; }
    void ForceStopVisual(VisualHandle) override {}
    void DestroyVisual(VisualHandle) override {}
    VisualHandle PlaceParticle(const std::string&, bool) override { return 0; }
    void PlayParticle(VisualHandle) override {}
    void StopParticle(VisualHandle) override {}
    void DestroyParticle(VisualHandle) override {}
    void PlayDamageTaken() override {}
    VisualHandle InitMarkVisual(const std::string&, ASensibleEntity*, std::int32_t) override { return 0; }
    void UpdateMarkStage(VisualHandle, std::int32_t) override {}
    void PlayMarkTrigger(VisualHandle) override {}
    void UpdateIndicatorDuration(VisualHandle, float) override {}
    void DestroyIndicator(VisualHandle) override {}
    void PlayDeath() override {}
    void RestoreAfterRevive() override {}
    void SetColliderEnabled(bool) override {}
    void ApplyStencilRef(std::int32_t) override {}
    void SetDebugFlash(bool) override {}
};

} // namespace ostrel
