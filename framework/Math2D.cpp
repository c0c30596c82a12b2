#include "framework/Math2D.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

float AngleTowards(Vec3 source, Vec3 target)
{
    return std::atan2(target.y - source.y, target.x - source.x) * (180.0f / std::numbers::pi_v<float>);
}

} // namespace

float Math2D::LookAt2D(Vec3 source, Vec3 targetPos)
{
    return AngleTowards(source, targetPos) - 90.0f;
}

float Math2D::LookAt2D(const Transform& source, const Transform& target)
{
    return LookAt2D(source.GetPosition(), target.GetPosition());
}

float Math2D::LookAt2DRight(Vec3 source, Vec3 targetPos)
{
    return AngleTowards(source, targetPos);
}

} // namespace ostrel
