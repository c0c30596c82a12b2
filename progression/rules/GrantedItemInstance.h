// What a backend result grants, in the plain form the reward rules read: item instances in the
// order granted, and the currency amounts gained in the order the result lists them.
#pragma once

#include <optional>
#include <string>

namespace ostrel
{

struct GrantedItemInstance
{
    // Catalog item id (never holds the "%0" placeholder).
    std::string itemId;
    // Catalog item class; "Character" marks hero tokens.
    std::string itemClass;
    // Uses this grant added; absent when the result states none.
    std::optional<int> usesIncrementedBy;
};

struct CurrencyChange
{
    std::string code;
    // Amount gained (not the new balance).
    int amount = 0;
};

} // namespace ostrel
