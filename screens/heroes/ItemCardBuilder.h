// Builds the item card template: a rarity frame around the item's picture, the level badge, the
// count, the experience bar with its figures, the name and rarity lines, and the worn,
// picked-for-scrap and empty-slot looks; the whole card is a button.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class GameAssets;
class ItemCard;
class Object;

struct ItemCardBuilder
{
    static constexpr Vec2 kCardSize{120.0f, 160.0f};

    // A card named `name` under the UI node `parent`, centred at `position` (canvas units from the
    // parent's centre). `assets` must outlive the card.
    static ItemCard& Build(Object& parent, const std::string& name, const GameAssets& assets,
                           Vec2 position = {});
};

} // namespace ostrel
