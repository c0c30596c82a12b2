#include "progression/OstrelProfileHelper.h"

#include <algorithm>
#include <limits>

namespace ostrel
{

int OstrelProfileHelper::globalLevelIndex(const PlayerProfileManager& profile)
{
    const std::int64_t index = static_cast<std::int64_t>(profile.currentLevel) +
                               static_cast<std::int64_t>(profile.currentWorld) * kLevelsPerWorld;
    return static_cast<int>(
        std::clamp<std::int64_t>(index, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<OstrelHelper::RarityInfo>
OstrelProfileHelper::GetRarityInfo(const CatalogData& catalog, const PlayerProfileManager& profile,
                                   std::string_view heroId, bool useBaseRarity)
{
    const auto hero = catalog.characterCatalog.find(heroId);
    if (hero == catalog.characterCatalog.end())
        return std::nullopt;
    const PlayerCharacter* owned = profile.GetCharacterData(heroId);
    return OstrelHelper::GetRarityInfo(hero->second.rarity, owned ? owned->ascensionLevel : 0, useBaseRarity);
}

std::optional<float> OstrelProfileHelper::GetPlayerCharaPower(const CatalogData& catalog,
                                                              const PlayerProfileManager& profile,
                                                              const PlayerCharacter& character)
{
    const auto hero = catalog.characterCatalog.find(character.id);
    if (hero == catalog.characterCatalog.end())
        return std::nullopt;
    return OstrelHelper::GetPlayerCharaPower(hero->second, character.level, character.ascensionLevel,
                                             catalog.GetStatGrowth(),
                                             profile.GetCompiledItemPowerForCharacter(character));
}

std::optional<int> OstrelProfileHelper::GetItemXpBase(const CatalogData& catalog, const PlayerItem& item)
{
    const auto found = catalog.itemCatalog.find(item.id);
    if (found == catalog.itemCatalog.end())
        return std::nullopt;
    return OstrelHelper::GetItemXpBase(found->second.rarity);
}

std::optional<OstrelHelper::ItemProgression>
OstrelProfileHelper::GetItemProgression(const CatalogData& catalog, const PlayerItem& item, int expBonus)
{
    const auto found = catalog.itemCatalog.find(item.id);
    if (found == catalog.itemCatalog.end())
        return std::nullopt;
    return OstrelHelper::GetItemProgression(found->second.rarity, item.xp, expBonus);
}

std::optional<float> OstrelProfileHelper::GetPlayerItemPower(const CatalogData& catalog,
                                                             const PlayerItem& item)
{
    const auto found = catalog.itemCatalog.find(item.id);
    if (found == catalog.itemCatalog.end())
        return std::nullopt;
    return OstrelHelper::GetPlayerItemPower(found->second.rarity, item.level);
}

} // namespace ostrel
