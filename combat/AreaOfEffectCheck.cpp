#include "combat/AreaOfEffectCheck.h"

#include "framework/AoeCalculationHelper.h"
#include "framework/GeometryHelper.h"

namespace ostrel
{

namespace
{

Vec3 Turned(Vec3 direction, float degrees)
{
    const Vec2 turned = GeometryHelper::Rotate(Vec2(direction.x, direction.y), degrees);
    return {turned.x, turned.y, 0.0f};
}

} // namespace

Vec3 AreaOfEffectCheck::NormalizedOrZero(Vec3 v)
{
    const float length = v.Length();
    if (!(length > 1e-5f))
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

bool AreaOfEffectCheck::AreaContains(const SpellInfo::AreaOfEffect& area, Vec3 position, Vec3 center,
                                     Vec3 origin, Vec3 direction, float entitySize)
{
    const AreaOfEffectInfo* info = area.aoeInfo;
    if (!info)
        return false;
    const float x = area.areaParameters[0];
    const float y = area.areaParameters[1];
    const float z = area.areaParameters[2];
    using Shape = AreaOfEffectInfo::Shape;
    if (info->zone == AreaOfEffectInfo::Zone::WorldSpaceArea)
    {
        switch (info->worldSpaceArea)
        {
        case AreaOfEffectInfo::WorldSpaceArea::Circle:
            return AoeCalculationHelper::WorldCircleArea(position, center, x, entitySize);
        case AreaOfEffectInfo::WorldSpaceArea::Rect:
            return AoeCalculationHelper::WorldRectArea(position, center, x, y, entitySize);
        }
        return false;
    }
    if (info->directionalArea.progression == AreaOfEffectInfo::Progression::Projectile)
        return AoeCalculationHelper::WorldCircleArea(position, center, y, entitySize);
    switch (info->directionalArea.shape)
    {
    case Shape::Line:
        return AoeCalculationHelper::DirectionalLineArea(position, origin, direction, x, y, entitySize);
    case Shape::Angular:
        return AoeCalculationHelper::DirectionalAngularArea(position, origin, Turned(direction, z), x, y,
                                                            entitySize);
    case Shape::AngularForward:
    {
        const Vec3 forward{direction.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
        return AoeCalculationHelper::DirectionalAngularArea(position, origin, Turned(forward, z), x, y,
                                                            entitySize);
    }
    case Shape::Orthogonal:
        return AoeCalculationHelper::DirectionalOrthogonalArea(position, origin, direction, x, y, z,
                                                               entitySize);
    case Shape::OrthogonalTargeted:
        return AoeCalculationHelper::DirectionalOrthogonalArea(
            position, origin, direction, Vec3::Distance(origin, center), y, z, entitySize);
    case Shape::Circle:
        return AoeCalculationHelper::DirectionalCircleArea(position, origin, direction, x, y, entitySize);
    case Shape::CircleTargeted:
        return AoeCalculationHelper::DirectionalCircleArea(position, origin, direction,
                                                           Vec3::Distance(origin, center), y, entitySize);
    }
    return false;
}

} // namespace ostrel
