// The chances of a pack's drop rarities, as the pack's catalog entry states them in its custom
// data ({"odds": {"common": 40, ...}}): the one table that a screen shows and that the backend
// stand-in draws each card's rarity with.
#pragma once

#include "progression/rules/CatalogItem.h"
#include "progression/rules/RarityType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrel
{

class PackOdds
{
public:
    static constexpr std::size_t kRarityCount = 6;

    // The odds of a catalog entry's custom data (a JSON text); nothing when it states none, or
    // when they are malformed or sum to 0.
    [[nodiscard]] static std::optional<CatalogItem::Odds> FromCustomData(std::string_view customData);
    // One weight per rarity, Common first (the order of RarityType); a negative chance counts 0.
    static std::array<std::int64_t, kRarityCount> Weights(const CatalogItem::Odds& odds);
    // The percentage a screen shows for `rarity`: its weight over the sum of all, times 100; 0
    // when the sum is 0.
    static double Percent(const CatalogItem::Odds& odds, RarityType rarity);
    // The rarity a catalog entry's tags name (the first tag that is a rarity word); nothing when
    // none is.
    [[nodiscard]] static std::optional<RarityType> RarityOfTags(const std::vector<std::string>& tags);
};

} // namespace ostrel
