// The enum names that catalog tags and title-data records carry: exact, case-sensitive matches of
// the C++ enumerator names. A name that matches nothing gives nothing; callers choose the fallback.
#pragma once

#include "engine/json/JsonEnumNames.h"
#include "progression/rules/ClassType.h"
#include "progression/rules/RarityType.h"

#include <optional>
#include <string_view>

namespace ostrel
{

class CatalogNames
{
public:
    static constexpr auto kRarities =
        JsonEnumNamesTo<RarityType::Mythic>({"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"});
    static constexpr auto kClasses = JsonEnumNamesFrom<ClassType::All, ClassType::Boss>(
        {"All", "Warrior", "Tank", "Ranger", "Assassin", "Mage", "Support", "Boss"});

    static std::optional<RarityType> Rarity(std::string_view name) { return kRarities.Find(name); }
    static std::optional<ClassType> Class(std::string_view name) { return kClasses.Find(name); }
};

} // namespace ostrel
