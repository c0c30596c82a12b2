// The fighters' templates of the combat content: creates a hero or a monster as an object with
// its anchors, spells and model timings, its feet on the spot it was asked for.
#pragma once

#include "combat/CombatContent.h"
#include "combat/CombatPorts.h"

namespace ostrel
{

class FightSpawner final : public AFightSpawner
{
public:
    // `content` is not owned and must outlive every entity spawned from it.
    explicit FightSpawner(const CombatContent& content) : m_content(content) {}

    Kind KindOf(std::string_view id) const override;
    ASensibleEntity* Spawn(std::string_view id, Object& parent, Vec3 feetPosition,
                           ACombatManager& manager) override;
    AEntity* SpawnSummon(std::string_view templateName, Object& parent, Vec3 position,
                         ACombatManager& manager) override;

private:
    static void SetAnchors(AEntity& entity, const CombatContent::EntityTemplate& authored);

    const CombatContent& m_content;
};

} // namespace ostrel
