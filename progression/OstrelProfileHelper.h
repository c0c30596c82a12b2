// The progression formulas applied to what the account mirror holds: a hero's displayed rarity
// and power, an item's experience factor, and the campaign position as one level index. The
// catalog and mirror passed in are read, never kept.
#pragma once

#include <optional>
#include <string_view>

#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/OstrelHelper.h"

namespace ostrel
{

class OstrelProfileHelper
{
public:
    static constexpr int kLevelsPerWorld = 5;

    // currentLevel + currentWorld x 5, saturating at the int range.
    static int globalLevelIndex(const PlayerProfileManager& profile);

    // The displayed rarity of a hero at the ascension the mirror holds (0 when not owned);
    // nothing when the hero catalog does not know the hero.
    static std::optional<OstrelHelper::RarityInfo> GetRarityInfo(const CatalogData& catalog,
                                                                 const PlayerProfileManager& profile,
                                                                 std::string_view heroId, bool useBaseRarity);
    // An owned hero's power at its level and ascension with its worn items; nothing when the
    // hero catalog does not know it.
    static std::optional<float> GetPlayerCharaPower(const CatalogData& catalog,
                                                    const PlayerProfileManager& profile,
                                                    const PlayerCharacter& character);
    // The experience factor of an owned item's catalog rarity; nothing for an item the catalog
    // does not know.
    static std::optional<int> GetItemXpBase(const CatalogData& catalog, const PlayerItem& item);
    // An owned item's level and experience bar with `expBonus` more experience (the upgrade
    // preview); nothing for an item the catalog does not know.
    static std::optional<OstrelHelper::ItemProgression>
    GetItemProgression(const CatalogData& catalog, const PlayerItem& item, int expBonus);
    // The figure on an owned item's card; nothing for an item the catalog does not know.
    static std::optional<float> GetPlayerItemPower(const CatalogData& catalog, const PlayerItem& item);
};

} // namespace ostrel
