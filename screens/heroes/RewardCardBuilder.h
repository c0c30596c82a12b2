// Builds the reward card template: a background in the reward's colour, its picture, the hero
// piece marker and the count line.
#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace ostrel
{

class GameAssets;
class Object;
class RewardCard;

struct RewardCardBuilder
{
    static constexpr Vec2 kCardSize{110.0f, 130.0f};

    // A card named `name` under the UI node `parent`, centred at `position` (canvas units from the
    // parent's centre). `assets` must outlive the card.
    static RewardCard& Build(Object& parent, const std::string& name, const GameAssets& assets,
                             Vec2 position = {});
};

} // namespace ostrel
