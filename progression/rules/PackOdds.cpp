#include "progression/rules/PackOdds.h"

#include "engine/json/JsonText.h"
#include "progression/rules/CatalogNames.h"

#include <algorithm>

namespace ostrel
{

std::optional<CatalogItem::Odds> PackOdds::FromCustomData(std::string_view customData)
{
    if (customData.empty())
        return std::nullopt;
    const std::optional<CatalogJson::Json> parsed = JsonText::Parse<CatalogJson::Json>(customData);
    if (!parsed || !parsed->is_object() || !parsed->contains("odds"))
        return std::nullopt;
    CatalogItem item;
    CatalogReport report;
    item.ReadCustomData(CatalogJson::Json{{"odds", (*parsed)["odds"]}}, "odds", report);
    if (!report.empty())
        return std::nullopt;
    std::int64_t sum = 0;
    for (const std::int64_t weight : Weights(item.odds))
        sum += weight;
    if (sum <= 0)
        return std::nullopt;
    return item.odds;
}

std::array<std::int64_t, PackOdds::kRarityCount> PackOdds::Weights(const CatalogItem::Odds& odds)
{
    const auto weight = [](std::int32_t chance) { return std::max<std::int64_t>(chance, 0); };
    return {weight(odds.common), weight(odds.uncommon),  weight(odds.rare),
            weight(odds.epic),   weight(odds.legendary), weight(odds.mythic)};
}

double PackOdds::Percent(const CatalogItem::Odds& odds, RarityType rarity)
{
    const std::array<std::int64_t, kRarityCount> weights = Weights(odds);
    std::int64_t sum = 0;
    for (const std::int64_t weight : weights)
        sum += weight;
    const auto index = static_cast<std::size_t>(rarity);
    if (sum <= 0 || index >= kRarityCount)
        return 0.0;
    return 100.0 * static_cast<double>(weights[index]) / static_cast<double>(sum);
}

std::optional<RarityType> PackOdds::RarityOfTags(const std::vector<std::string>& tags)
{
    for (const std::string& tag : tags)
        if (const std::optional<RarityType> rarity = CatalogNames::Rarity(tag))
            return rarity;
    return std::nullopt;
}

} // namespace ostrel
