// Builds one quest row: its name, a progress bar with its count, the quest-point, gem and gold
// rewards, and the claim and go buttons in one place at its right.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class GameAssets;
class Object;
class QuestElement;

struct QuestElementBuilder
{
    static constexpr Vec2 kRowSize{470.0f, 92.0f};

    // Builds it under `parent`. `assets` (the currency pictures) is read here only.
    static QuestElement& Build(Object& parent, const GameAssets& assets);
};

} // namespace ostrel
