// The grid the item popups lay their item cards out in, each card in a cell of its own.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class Object;

struct ItemCardGrid
{
    static constexpr float kSpacing = 6.0f;

    // Gives the list content `content` a grid of `columns` cells of `cellSize`.
    static void Apply(Object& content, Vec2 cellSize, int columns);
};

} // namespace ostrel
