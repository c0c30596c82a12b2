// The fight's view of the game's catalog: the character and monster records and the stat growth
// of the scene's CatalogManager, and each hero's class from the asset registry.
#pragma once

#include "combat/FightInterfaces.h"

namespace ostrel
{

class GameAssets;

class FightCatalog final : public AFightCatalog
{
public:
    // `assets` is not owned and must outlive the fights.
    explicit FightCatalog(const GameAssets& assets) : m_assets(assets) {}

    // Each call reads the CatalogManager registered at that moment; without one the catalog
    // knows no fighter and no growth.
    const CatalogCharacter* GetCharacterOrMonster(std::string_view id) const override;
    StatGrowth GetStatGrowth() const override;
    std::optional<ClassType> GetHeroClassType(std::string_view id) const override;

private:
    const GameAssets& m_assets;
};

} // namespace ostrel
