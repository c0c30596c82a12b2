// Turns a direction in the battlefield plane (x, y) into a rotation about the z axis, for
// projectiles and visuals that face their target.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class Transform;

class Math2D
{
public:
    // Rotation in degrees about z (counter-clockwise, as Transform keeps it) that points the
    // object's up axis from `source` at `targetPos`; z is ignored.
    static float LookAt2D(Vec3 source, Vec3 targetPos);
    // The same between the world positions of two transforms.
    static float LookAt2D(const Transform& source, const Transform& target);
    // Rotation in degrees about z that points the object's right axis at `targetPos`.
    static float LookAt2DRight(Vec3 source, Vec3 targetPos);
};

} // namespace ostrel
