/*
 * Ranks the player's equipment for a hero, best first, and returns inventory instance ids.
 * FindBestInSlotItems makes one list per ranked slot and weights non-weapons by how well they suit
 * the class, while ChooserCandidates lists one slot by plain power. Both walk the inventory once,
 * skip items that are missing from the catalog or made for another class, thin out unlevelled
 * copies and finish in BestFirst.
 */
#include "screens/heroes/BestItemSearch.h"

#include "engine/io/Log.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogData.h"
#include "progression/rules/OstrelHelper.h"

#include <algorithm>
#include <utility>

namespace ostrel
{

namespace
{

// At equal power a suited item scores 100 times an unsuited one: power 10 gives 1000 against 10.
// An unsuited item still wins if its power is more than 100 times greater.
constexpr int kSuited = 100;
constexpr int kUnsuited = 1;

// ChooserCandidates leaves catalogId unset, since it tracks copies in a list of its own.
struct Scored
{
    std::string instanceId;
    float score = 0.0f;
    // The catalog id; points into the account mirror, valid while the search runs.
    std::string_view catalogId;
};

// Returns nullptr for an item the catalog does not list; both searches then skip it.
const CatalogItem* CatalogRecord(const CatalogData& catalog, const PlayerItem& item)
{
    const auto found = catalog.itemCatalog.find(item.id);
    return found == catalog.itemCatalog.end() ? nullptr : &found->second;
}

bool FitsClass(const CatalogItem& record, ClassType heroClass)
{
    return record.itemClass == ClassType::All || record.itemClass == heroClass;
}

float Power(const CatalogItem& record, const PlayerItem& item)
{
    return OstrelHelper::GetPlayerItemPower(record.rarity, item.level);
}

// Best first; a stable sort keeps the inventory's order among equal scores.
std::vector<std::string> BestFirst(std::vector<Scored> scored)
{
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& left, const Scored& right) { return left.score > right.score; });
    std::vector<std::string> ids;
    ids.reserve(scored.size());
    for (Scored& entry : scored)
        ids.push_back(std::move(entry.instanceId));
    return ids;
}

} // namespace

// Rows are tried in order and the first text found in the id decides, so an id holding both "AP"
// and "AD" uses the "AP" row. A "DEF" item weighs 100 for a Tank and 1 for a Mage. An id with no
// match, or a class outside the six columns, logs an error and gives 0.
int BestItemSearch::ClassWeight(std::string_view itemId, ClassType heroClass)
{
    // Rows: "AP", "AD", "DEF"; columns: Warrior, Tank, Ranger, Assassin, Mage, Support.
    static constexpr std::pair<std::string_view, std::array<int, 6>> kWeights[] = {
        {"AP", {kUnsuited, kUnsuited, kUnsuited, kUnsuited, kSuited, kSuited}},
        {"AD", {kSuited, kUnsuited, kSuited, kSuited, kUnsuited, kUnsuited}},
        {"DEF", {kUnsuited, kSuited, kUnsuited, kUnsuited, kUnsuited, kUnsuited}},
    };
    const int column = static_cast<int>(heroClass);
    if (column >= 0 && column < 6)
        for (const auto& [text, weights] : kWeights)
            if (itemId.find(text) != std::string_view::npos)
                return weights[static_cast<std::size_t>(column)];
    Log::Error(kWeightError);
    return 0;
}

BestItemSearch::Ranked BestItemSearch::FindBestInSlotItems(const CatalogData& catalog,
                                                           const PlayerProfileManager& profile,
                                                           const std::string& heroId, ClassType heroClass)
{
    std::array<std::vector<Scored>, kRankedSlots> lists;
    for (const auto& [instanceId, item] : profile.equipmentInventory)
    {
        // Free items and those this hero already wears compete; items worn by other heroes are
        // left alone.
        if (!item.equipedCharacterID.empty() && item.equipedCharacterID != heroId)
            continue;
        const CatalogItem* record = CatalogRecord(catalog, item);
        if (!record || !FitsClass(*record, heroClass))
            continue;
        const int slot = static_cast<int>(record->itemType);
        // The item type is used as an array index below, so types beyond the ranked slots must be
        // dropped here.
        if (slot < 0 || slot >= static_cast<int>(kRankedSlots))
            continue;
        const auto index = static_cast<std::size_t>(slot);
        const bool listed = std::any_of(lists[index].begin(), lists[index].end(),
                                        [&](const Scored& entry) { return entry.catalogId == item.id; });
        // An unlevelled copy adds nothing once its catalog id is listed, but a levelled copy is
        // always kept: copies with xp 0, 0 and 50 leave the first and the third.
        if (item.xp <= 0 && listed)
            continue;
        float score = Power(*record, item);
        // Weapons keep their plain power and do not go through ClassWeight. A weight of 0 leaves
        // the item listed, behind any with a positive score.
        if (record->itemType != CatalogItem::Type::Weapon)
            score *= static_cast<float>(ClassWeight(item.id, heroClass));
        lists[index].push_back({instanceId, score, item.id});
    }
    Ranked ranked;
    for (std::size_t slot = 0; slot < kRankedSlots; ++slot)
        ranked[slot] = BestFirst(std::move(lists[slot]));
    return ranked;
}

// Unlike FindBestInSlotItems, this keeps items worn by other heroes and applies no class weight.
std::vector<std::string> BestItemSearch::ChooserCandidates(const CatalogData& catalog,
                                                           const PlayerProfileManager& profile,
                                                           ClassType heroClass,
                                                           const std::string& baseInstanceId,
                                                           CatalogItem::Type slot)
{
    std::vector<Scored> candidates;
    std::vector<std::string> freeUnlevelled;
    for (const auto& [instanceId, item] : profile.equipmentInventory)
    {
        // The item the choice starts from is not offered as its own replacement.
        if (instanceId == baseInstanceId)
            continue;
        const CatalogItem* record = CatalogRecord(catalog, item);
        if (!record || record->itemType != slot || !FitsClass(*record, heroClass))
            continue;
        const bool unlevelled = item.xp <= 0;
        if (unlevelled &&
            std::find(freeUnlevelled.begin(), freeUnlevelled.end(), item.id) != freeUnlevelled.end())
            continue;
        // Only a free copy blocks later unlevelled ones. Three unlevelled copies met as worn,
        // free, free give two candidates: the worn one and the first free one.
        if (unlevelled && item.equipedCharacterID.empty())
            freeUnlevelled.push_back(item.id);
        candidates.push_back({instanceId, Power(*record, item)});
    }
    return BestFirst(std::move(candidates));
}

} // namespace ostrel
