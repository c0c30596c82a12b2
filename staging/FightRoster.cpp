#include "staging/FightRoster.h"

#include "progression/PlayerProfileManager.h"

#include <algorithm>

namespace ostrel
{

namespace
{

const PlayerCharacter* Owned(std::string_view heroId)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile ? profile->GetCharacterData(heroId) : nullptr;
}

} // namespace

std::optional<AFightRoster::HeroRecord> FightRoster::GetCharacterData(std::string_view heroId) const
{
    const PlayerCharacter* hero = Owned(heroId);
    if (!hero)
        return std::nullopt;
    return HeroRecord{std::max(1, hero->level), std::max(0, hero->ascensionLevel)};
}

CatalogItem FightRoster::GetCompiledItemForCharacter(std::string_view heroId) const
{
    const PlayerCharacter* hero = Owned(heroId);
    // The key slot is no equipment slot, so every one of the six slots counts.
    return hero ? PlayerProfileManager::Instance()->GetCompiledItemForCharacter(*hero, CatalogItem::Type::Key)
                : CatalogItem{};
}

} // namespace ostrel
