#include "progression/rules/CatalogNames.h"

#include <array>
#include <utility>

namespace ostrel
{

namespace
{

constexpr std::array<std::pair<std::string_view, RarityType>, 6> kRarities{{
    {"Common", RarityType::Common},
    {"Uncommon", RarityType::Uncommon},
    {"Rare", RarityType::Rare},
    {"Epic", RarityType::Epic},
    {"Legendary", RarityType::Legendary},
    {"Mythic", RarityType::Mythic},
}};

constexpr std::array<std::pair<std::string_view, ClassType>, 8> kClasses{{
    {"All", ClassType::All},
    {"Warrior", ClassType::Warrior},
    {"Tank", ClassType::Tank},
    {"Ranger", ClassType::Ranger},
    {"Assassin", ClassType::Assassin},
    {"Mage", ClassType::Mage},
    {"Support", ClassType::Support},
    {"Boss", ClassType::Boss},
}};

template <class Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::pair<std::string_view, Enum>, N>& table, std::string_view name)
{
    for (const auto& [text, value] : table)
        if (text == name)
            return value;
    return std::nullopt;
}

} // namespace

std::optional<RarityType> CatalogNames::Rarity(std::string_view name)
{
    return Find(kRarities, name);
}

std::optional<ClassType> CatalogNames::Class(std::string_view name)
{
    return Find(kClasses, name);
}

} // namespace ostrel
