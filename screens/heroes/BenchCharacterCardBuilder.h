// Builds the bench card's template in code: the hero card's parts, with the hero's picture as the
// mask that fades while dragged and greys while the hero is on the grid, and the enabled, dragged
// and disabled looks over them.
#pragma once

#include <string>

namespace ostrel
{

class BenchCharacterCard;
class GameAssets;
class Object;

struct BenchCharacterCardBuilder
{
    // Builds the card of `heroId` (named "BenchCard_<heroId>") under the UI node `parent`, the
    // bench's scroll content. `assets` must outlive the card, which still needs its Init.
    static BenchCharacterCard& Build(Object& parent, const GameAssets& assets, const std::string& heroId);
};

} // namespace ostrel
