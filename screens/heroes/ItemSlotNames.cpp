/*
 * Maps an equipment slot type to its localisation term by using the enum value as a table index.
 */
#include "screens/heroes/ItemSlotNames.h"

#include <array>

namespace ostrel
{

std::string ItemSlotNames::Term(CatalogItem::Type slot)
{
    // The order must match the enum's values; index 3, for example, gives "FEET".
    static constexpr std::array<const char*, 6> kTerms = {"WEAPON", "HEAD", "BODY",
                                                          "FEET",   "RING", "ARTIFACT"};
    const int index = static_cast<int>(slot);
    return index >= 0 && index < static_cast<int>(kTerms.size()) ? kTerms[static_cast<std::size_t>(index)]
                                                                 : std::string();
}

} // namespace ostrel
