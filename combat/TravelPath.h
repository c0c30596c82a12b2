// How a projectile moves on one fixed step along its authored path: a straight eased flight
// (turned to face its goal by its up or right axis, or not turned) or a skyward arc that rises to
// world height 18, hops above its goal when still far from it, and falls onto it.
#pragma once

#include "combat/SpellInfo.h"
#include "engine/core/Ease.h"
#include "engine/core/Vector.h"

namespace ostrel
{

class Transform;

class TravelPath
{
public:
    // The slope of `ease` at `time` over the last `delta`, never below 0.035 so a path never stops.
    static float GetEaseGradient(Ease ease, float time, float delta);
    // The ease of a content name ("OutQuad"); Linear for a name the library does not know.
    static Ease EaseFromName(std::string_view name);

    // The displacement of one step of `dt` seconds toward `goal` (a target's pivot or a fixed
    // point); `travelLength` and `travelled` are units. `projectile` may be turned to face its goal.
    // A path without an asset does not move.
    static Vec3 Travel(const TravelingInfo* path, Transform& projectile, Vec3 goal, bool goalIsTarget,
                       float speed, float travelLength, float travelled, float dt);

private:
    static Vec3 Direct(const TravelingInfo& path, Transform& projectile, Vec3 goal, float speed,
                       float travelLength, float travelled, float dt);
    static Vec3 Skyward(const TravelingInfo& path, Transform& projectile, Vec3 goal, bool goalIsTarget,
                        float speed, float travelled, float dt);
    static Vec3 Along(const TravelingInfo& path, Transform& projectile, Vec3 goal, float step);
};

} // namespace ostrel
