// Builds the fight card's template in code: the hero card's parts with the spell glow behind
// them, the spell-ready background and flame around the hero's picture, and the health bar (with
// its damage feedback and overlay) and the energy bar under the card.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class CombatCharacterCard;
class GameAssets;
class Object;

struct CombatCharacterCardBuilder
{
    // Canvas units the bars take under the card.
    static constexpr float kBarsHeight = 30.0f;

    // Builds the card of `heroId` (named "CombatCard_<heroId>") under the UI node `parent` at
    // `position` from its centre. `assets` must outlive the card, which still needs its Init.
    static CombatCharacterCard& Build(Object& parent, const GameAssets& assets, const std::string& heroId,
                                      Vec2 position = {});
};

} // namespace ostrel
