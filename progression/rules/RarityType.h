// A hero's or item's rarity, lowest first.
#pragma once

namespace ostrel
{

enum class RarityType
{
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythic = 5,
};

} // namespace ostrel
