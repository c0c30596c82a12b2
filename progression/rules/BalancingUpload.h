// Authoring tools: turn the hero and item balancing sheets (their CSV export) into replacements of
// the "Characters" and "Items" catalogs, which the backend's admin tool then uploads. The game
// never calls them.
#pragma once

#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogJson.h"
#include "progression/rules/CatalogReport.h"

#include <optional>
#include <string_view>

namespace ostrel
{

class BalancingUpload
{
public:
    // Hero sheet, one row per hero or enemy kind: id and display name in column 0, class and
    // rarity tags in 1 and 2, stats in 3 to 18 (custom data written as texts; empty cells keep the
    // record's defaults), class "Monster" when column 24 is "TRUE", else "CharacterLocked" when
    // column 25 is, else "Character"; stackable, may become a character.
    // Returns {"CatalogVersion": "Characters", "Catalog": [...]}, or nothing when any stat cell is
    // not a number (each such cell is reported by row and column): a half-right catalog would
    // replace a whole good one. Rows with an empty id are skipped.
    [[nodiscard]] static std::optional<CatalogJson::Json> SendBalancingDocToBackend(std::string_view csv,
                                                                                    CatalogReport& report);

    // Item sheet: id in column 0, display name in 1, tags rarity, type and class from columns 2, 3
    // and 19, stats in 4 to 18 in the item record's order (movement as "movementSpeed"); class
    // "Equipment", not stackable (each instance keeps its own level). Same refusals as above.
    [[nodiscard]] static std::optional<CatalogJson::Json>
    SendItemBalancingDocToBackend(std::string_view csv, CatalogReport& report);
};

} // namespace ostrel
