// Builds the item chooser row: the item card on the left, the power line, the wearer's portrait,
// and the Equip and Replace buttons (one of them shows).
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class GameAssets;
class ItemSelectCard;
class Object;

struct ItemSelectCardBuilder
{
    static constexpr Vec2 kRowSize{500.0f, 168.0f};

    // A row named `name` under the UI node `parent`, centred at `position` (canvas units from the
    // parent's centre). `assets` must outlive the row.
    static ItemSelectCard& Build(Object& parent, const std::string& name, const GameAssets& assets,
                                 Vec2 position = {});
};

} // namespace ostrel
