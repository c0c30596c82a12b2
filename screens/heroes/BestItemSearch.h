// Which owned items a hero could wear, ranked: the equipment tab's best items of the weapon,
// head, body and feet slots (weapons by power, armour by power times the hero class's weight of
// the item), and the item chooser's list of the items that fit one slot of one hero.
#pragma once

#include "progression/rules/CatalogItem.h"
#include "progression/rules/ClassType.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CatalogData;
class PlayerProfileManager;

struct BestItemSearch
{
    // Logged each time an armour item's weight cannot be found.
    static constexpr const char* kWeightError = "auto equip chara based with AP or AD failed.";
    // The slots the search ranks: weapon, head, body and feet (the slot type is the index).
    static constexpr std::size_t kRankedSlots = 4;
    using Ranked = std::array<std::vector<std::string>, kRankedSlots>;

    // How much a hero of `heroClass` wants the armour item `itemId`, by the first of the texts
    // "AP", "AD", "DEF" (in that order) the id contains: 100 where the text suits the class, else
    // 1. An id with none of them, or a class outside Warrior to Support, weighs 0 and logs
    // kWeightError. The texts match anywhere in the id, case-sensitively.
    static int ClassWeight(std::string_view itemId, ClassType heroClass);

    // The instance ids of the equipment inventory that owned hero `heroId` (of class
    // `heroClass`) could wear in each ranked slot, best first: items no other hero wears, of the
    // hero's class or of every class; an unlevelled item is listed once per catalog id. Weapons
    // rank by item power, armour by power x ClassWeight; equal scores keep the inventory's order.
    // Items the catalog lacks are left out.
    static Ranked FindBestInSlotItems(const CatalogData& catalog, const PlayerProfileManager& profile,
                                      const std::string& heroId, ClassType heroClass);

    // The item chooser's rows for `slot` of a hero of `heroClass`: every equipment instance of
    // that slot and class except `baseInstanceId`, worn by other heroes too, by item power
    // (equal powers keep the inventory's order). An unlevelled instance is left out when a free
    // unlevelled copy of the same catalog id is already listed.
    static std::vector<std::string> ChooserCandidates(const CatalogData& catalog,
                                                      const PlayerProfileManager& profile,
                                                      ClassType heroClass, const std::string& baseInstanceId,
                                                      CatalogItem::Type slot);
};

} // namespace ostrel
