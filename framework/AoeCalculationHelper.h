// Whether an entity stands inside a spell's area: circles, boxes, capsules along and across a
// direction, and circular sectors. Positions are world positions; `entitySize` is the entity's
// radius and widens every area by that much; boundaries count as inside.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class AoeCalculationHelper
{
public:
    static float Sqr(float v) { return v * v; }

    // Within radius + entitySize of `center`, measured in 3D.
    static bool WorldCircleArea(Vec3 pos, Vec3 center, float radius, float entitySize);
    // Within entitySize of the x by y box centred on `center`, in the x, y plane (z ignored).
    static bool WorldRectArea(Vec3 pos, Vec3 center, float x, float y, float entitySize);
    // Within width / 2 + entitySize of the segment that starts at `from` and runs along the unit
    // `direction` for distance - width / 2 (a capsule whose far end reaches `distance`); a
    // circle around `from` when distance <= width / 2. 3D distances.
    static bool DirectionalLineArea(Vec3 pos, Vec3 from, Vec3 direction, float distance, float width,
                                    float entitySize);
    // Within the sector of `radius` and total opening `alpha` degrees with its apex at `from`,
    // centred on `direction`, widened by entitySize; in the x, y plane.
    static bool DirectionalAngularArea(Vec3 pos, Vec3 from, Vec3 direction, float radius, float alpha,
                                       float entitySize);
    // Within depth / 2 + entitySize of a segment across the unit `direction`, centred at
    // from + direction x distance, of length width - depth (a capsule of total length width
    // and thickness depth); a circle when width equals depth. 3D distances.
    static bool DirectionalOrthogonalArea(Vec3 pos, Vec3 from, Vec3 direction, float distance, float width,
                                          float depth, float entitySize);
    // Within radius + entitySize of from + direction x distance, measured in 3D.
    static bool DirectionalCircleArea(Vec3 pos, Vec3 from, Vec3 direction, float distance, float radius,
                                      float entitySize);
};

} // namespace ostrel
