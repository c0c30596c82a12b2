// The fighters' templates of the combat content: creates a hero or a monster as an object with
// its anchors, spells and the attack timing of its model record, its feet on the spot it was asked for,
// dressed by the battlefield's presentation when one is given.
#pragma once

#include "combat/ALivingEntity.h"
#include "combat/CombatContent.h"
#include "combat/CombatPorts.h"

namespace ostrel
{

class FightSpawner final : public AFightSpawner
{
public:
    // Neither is owned; both must outlive every entity spawned. Without a presentation the
    // fighters have no model and the null presenter.
    explicit FightSpawner(const CombatContent& content, AFighterPresentation* presentation = nullptr)
        : m_content(content), m_presentation(presentation ? presentation : &m_nullPresentation)
    {
    }
    FightSpawner(const FightSpawner&) = delete;
    FightSpawner& operator=(const FightSpawner&) = delete;

    Kind KindOf(std::string_view id) const override;
    ASensibleEntity* Spawn(std::string_view id, Object& parent, Vec3 feetPosition,
                           ACombatManager& manager) override;
    AEntity* SpawnSummon(std::string_view templateName, Object& parent, Vec3 position,
                         ACombatManager& manager) override;
    Object* SpawnFocusModel(const AHeroicEntity& hero, Object& parent) override;

private:
    // The attack timing of a fighter: its model record's, or the template's own without one.
    ALivingEntity::CharacterModelTiming TimingOf(const CombatContent::EntityTemplate& authored) const;
    static void SetAnchors(AEntity& entity, const CombatContent::EntityTemplate& authored);
    // Gives a damageable summon its model and fight display, as the fighters have.
    void DressSummon(ASensibleEntity& summon, const CombatContent::EntityTemplate& authored);

    const CombatContent& m_content;
    NullFighterPresentation m_nullPresentation;
    AFighterPresentation* m_presentation;
};

} // namespace ostrel
