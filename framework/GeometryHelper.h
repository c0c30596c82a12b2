// Rotation of 2D vectors in the battlefield plane.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class GeometryHelper
{
public:
    // `v` turned counter-clockwise by `theta` degrees.
    static Vec2 Rotate(Vec2 v, float theta);
};

} // namespace ostrel
