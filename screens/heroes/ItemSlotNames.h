// The localisation terms of the equipment slots: the slot type's name upper-cased ("WEAPON",
// "HEAD", "BODY", "FEET", "RING", "ARTIFACT").
#pragma once

#include "progression/rules/CatalogItem.h"

#include <string>

namespace ostrel
{

struct ItemSlotNames
{
    // The term of `slot`; an empty text for a type that names no slot.
    static std::string Term(CatalogItem::Type slot);
};

} // namespace ostrel
