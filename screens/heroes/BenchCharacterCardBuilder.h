// Builds the bench card's template in code: the card's frame (which always takes touches), the
// mask behind the hero's picture, the name, and the enabled, dragged and disabled looks.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class BenchCharacterCard;
class GameAssets;
class Object;

struct BenchCharacterCardBuilder
{
    // Canvas units of one card; a bench lays them out side by side.
    static constexpr Vec2 kCardSize{110.0f, 140.0f};

    // Builds one card for `heroId` under the UI node `parent` (the bench's scroll content) and
    // gives it `assets` (not owned; it must outlive the card). The card still needs its Init.
    static BenchCharacterCard& Build(Object& parent, const GameAssets& assets, const std::string& heroId);
};

} // namespace ostrel
