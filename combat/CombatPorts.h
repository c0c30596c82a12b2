// The ports through which the combat manager reaches what later screens and staging fill: the
// game flow, the account's heroes, the fighters' templates, the team set-up's fight button and
// the spell visuals. Each has a null twin, so a fight runs headless.
#pragma once

#include "combat/EffectInfo.h"
#include "combat/EffectRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "progression/rules/CatalogItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

class ACombatManager;
class AEntity;
class AEntityPresenter;
class AHeroicEntity;
class ASensibleEntity;
class Object;

// The game flow's side of a fight: results, music, pause and double speed.
class ACombatGameFlow
{
public:
    virtual ~ACombatGameFlow() = default;
    virtual void LevelWon(const EntityList& players, const EntityList& enemies) = 0;
    virtual void LevelFailed(const EntityList& players, const EntityList& enemies) = 0;
    // Fades the combat music out over `fadeSeconds`.
    virtual void StopCombatTheme(float fadeSeconds) = 0;
    // Back to the fighting state after a revive.
    virtual void SetInGame() = 0;
    virtual bool gamePaused() const = 0;
    virtual bool inGame() const = 0;
    // The saved double-speed flag.
    virtual bool x2Combat() const = 0;
    // The "FreezeTimeSpellFeedback" preference: a spell focus films the hero's model.
    virtual bool freezeTimeSpellFeedback() const = 0;
};

class NullCombatGameFlow final : public ACombatGameFlow
{
public:
    void LevelWon(const EntityList&, const EntityList&) override {}
    void LevelFailed(const EntityList&, const EntityList&) override {}
    void StopCombatTheme(float) override {}
    void SetInGame() override {}
    bool gamePaused() const override { return false; }
    bool inGame() const override { return true; }
    bool x2Combat() const override { return false; }
    bool freezeTimeSpellFeedback() const override { return false; }
};

// The account mirror's records of the player's heroes.
class AFightRoster
{
public:
    struct HeroRecord
    {
        std::int32_t level = 1;
        std::int32_t ascensionLevel = 0;
    };

    virtual ~AFightRoster() = default;
    // Nothing when the account does not own the hero.
    virtual std::optional<HeroRecord> GetCharacterData(std::string_view heroId) const = 0;
    // The sum of the hero's six equipped items.
    virtual CatalogItem GetCompiledItemForCharacter(std::string_view heroId) const = 0;
};

class NullFightRoster final : public AFightRoster
{
public:
    std::optional<HeroRecord> GetCharacterData(std::string_view) const override { return std::nullopt; }
    CatalogItem GetCompiledItemForCharacter(std::string_view) const override { return {}; }
};

// The battlefield's dress of each fighter: its animated model under the model anchor and the
// presenter that plays the fight on it, and the model a spell focus films. The null twin
// dresses nobody, so a headless fight draws nothing.
class AFighterPresentation
{
public:
    virtual ~AFighterPresentation() = default;
    // Called once the entity's anchors exist, before its set-up: places the model of `id` under
    // `entity.modelTransform` at its base scale (`m_baseModelScale`) and keeps it in
    // `m_characterModel`. The presenter is owned by an object under the entity and goes with it;
    // nullptr (the null presenter) when `id` has no model.
    virtual AEntityPresenter* Dress(ASensibleEntity& entity, std::string_view id) = 0;
    // Places the hero's model at the origin of `parent`, its animation on real time at speed 1
    // with the "ability" trigger fired, and frames it with the focus camera; the model's object,
    // or nullptr when the hero has none.
    virtual Object* PlaceFocusModel(const AHeroicEntity& hero, Object& parent) = 0;
};

class NullFighterPresentation final : public AFighterPresentation
{
public:
    AEntityPresenter* Dress(ASensibleEntity&, std::string_view) override { return nullptr; }
    Object* PlaceFocusModel(const AHeroicEntity&, Object&) override { return nullptr; }
};

// The asset registry's fighter templates: creates heroes, monsters and summons as objects.
class AFightSpawner
{
public:
    enum class Kind : std::int32_t
    {
        None = 0,
        Hero = 1,
        Monster = 2,
    };

    virtual ~AFightSpawner() = default;
    virtual Kind KindOf(std::string_view id) const = 0;
    // Creates the template of `id` as a child of `parent`, unrotated, its model's feet on
    // `feetPosition` (world). The entity is not set up yet. Nullptr when there is no template.
    virtual ASensibleEntity* Spawn(std::string_view id, Object& parent, Vec3 feetPosition,
                                   ACombatManager& manager) = 0;
    // Creates a summon template as a child of `parent` at `position` (world), unrotated, with
    // its summon part; nullptr when there is no such summon template.
    virtual AEntity* SpawnSummon(std::string_view templateName, Object& parent, Vec3 position,
                                 ACombatManager& manager) = 0;
    // The hero's model for a spell focus, at the origin of `parent`; nullptr when there is none.
    virtual Object* SpawnFocusModel(const AHeroicEntity& hero, Object& parent)
    {
        (void)hero, (void)parent;
        return nullptr;
    }
};

class NullFightSpawner final : public AFightSpawner
{
public:
    Kind KindOf(std::string_view) const override { return Kind::None; }
    ASensibleEntity* Spawn(std::string_view, Object&, Vec3, ACombatManager&) override { return nullptr; }
    AEntity* SpawnSummon(std::string_view, Object&, Vec3, ACombatManager&) override { return nullptr; }
};

// Team set-up's fight button, raised once its fade-in is over.
class AFightButton
{
public:
    virtual ~AFightButton() = default;
    virtual Event<>& onFightBtnClick() = 0;
};

class NullFightButton final : public AFightButton
{
public:
    Event<>& onFightBtnClick() override { return m_never; }

private:
    Event<> m_never;
};

// The spell visuals of the battlefield (the visual systems and area previews). Presentation
// only: nothing here feeds back into the fight.
class ASpellVisuals
{
public:
    virtual ~ASpellVisuals() = default;
    // A visual effect's template placed at `position` (world) facing `direction`, as a child of
    // `parent`'s anchor named by the record when `parent` is set, and played with `origin`.
    virtual void PlaySpellVisual(const VisualEffectInfo& info, Vec3 position, Vec3 direction, AEntity* parent,
                                 AEntity* origin, float scale, std::int32_t stencilRef) = 0;
    // A particle template played once at a world position, unrotated, with no parent (a
    // teleport's vanishing and reappearing, the dust of a landing).
    virtual void PlayParticleAt(const std::string& particleTemplate, Vec3 position) = 0;
    // The translucent ground shape of `area` at the hit point `position`, from `fromPosition`
    // along the normalised `direction`. Without an owner it fades out and removes itself; with
    // one (a projectile's or an area over time's object) it is kept as the owner's child.
    virtual void GenerateAoeMesh(Vec3 position, Vec3 fromPosition, Vec3 direction,
                                 const SpellInfo::AreaOfEffect& area, Object* owner)
    {
        (void)position, (void)fromPosition, (void)direction, (void)area, (void)owner;
    }
    // The visual of a delivery (a projectile's flight, an area over time's zone) created from
    // its template as a child of `owner`, played with `origin` until the owner ends it or goes.
    // Its z scale is `facing` (a projectile's: +1 when its caster faces right, else -1).
    virtual void PlayDeliveryVisual(const std::string& visualTemplate, Object& owner, AEntity* origin,
                                    float facing)
    {
        (void)visualTemplate, (void)owner, (void)origin, (void)facing;
    }
    // A projectile ending with its trails: the trails of the visuals under `delivery` move to its
    // parent where they are and go once faded, while the projectile itself goes.
    virtual void KeepTrails(Object& delivery) { (void)delivery; }
};

class NullSpellVisuals final : public ASpellVisuals
{
public:
    void PlaySpellVisual(const VisualEffectInfo&, Vec3, Vec3, AEntity*, AEntity*, float,
                         std::int32_t) override
    {
    }
    void PlayParticleAt(const std::string&, Vec3) override {}
};

} // namespace ostrel
