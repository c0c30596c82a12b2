// Which points a spell's area reaches: world circles and boxes, and the directional shapes laid
// from an origin along a direction, each widened by the tested entity's size.
#pragma once

#include "combat/SpellInfo.h"
#include "engine/core/Vector.h"

namespace ostrel
{

class AreaOfEffectCheck
{
public:
    // `direction` must be a unit vector or zero; the forward sector faces right when its x is 0
    // or more, else left. The area's parameters x, y, z are its authored sizes; an area without
    // an asset, or a shape the zone does not know, reaches nothing.
    static bool AreaContains(const SpellInfo::AreaOfEffect& area, Vec3 position, Vec3 center, Vec3 origin,
                             Vec3 direction, float entitySize);

    // The unit vector of `v`, or zero when its length is 1e-5 or less.
    static Vec3 NormalizedOrZero(Vec3 v);
};

} // namespace ostrel
