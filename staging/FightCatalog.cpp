/*
 * Answers the fight's lookups by passing them on and storing no result: records and growth come
 * from the current CatalogManager, hero classes from the registry given at construction.
 */
#include "staging/FightCatalog.h"

#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"

namespace ostrel
{

const CatalogCharacter* FightCatalog::GetCharacterOrMonster(std::string_view id) const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    return catalog ? catalog->GetCharacterOrMonster(id) : nullptr;
}

StatGrowth FightCatalog::GetStatGrowth() const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    return catalog ? catalog->GetStatGrowth() : StatGrowth{};
}

std::optional<ClassType> FightCatalog::GetHeroClassType(std::string_view id) const
{
    // An id the registry does not know gives an empty optional, not a default class.
    const GameAssets::CharacterAssetsSO* hero = m_assets.TryGetCharacterAssets(id);
    return hero ? std::optional<ClassType>(hero->classType) : std::nullopt;
}

} // namespace ostrel
