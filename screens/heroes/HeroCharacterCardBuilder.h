// Builds the hero collection card: the hero card with its token bar, progress text and
// ascension-ready icon under it, in the filling, full and maxed colours.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class GameAssets;
class HeroCharacterCard;
class Object;

struct HeroCharacterCardBuilder
{
    static constexpr Color kFilling = Color::FromRgb(0x4FA3E0);
    static constexpr Color kFull = Color::FromRgb(0x5BD35B);
    static constexpr Color kMaxed = Color::FromRgb(0xE0B040);

    // A card named `name` under the UI node `parent`, centred at `position` (canvas units from the
    // parent's centre). `assets` must outlive the card.
    static HeroCharacterCard& Build(Object& parent, const std::string& name, const GameAssets& assets,
                                    Vec2 position = {});
};

} // namespace ostrel
