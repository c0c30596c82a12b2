#include "framework/AoeCalculationHelper.h"

#include "framework/GeometryHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

// Within `reach` of the segment from `start` to start + axis x length. A length whose square
// is no float any more counts as a point at `start`, where the projection would divide by zero.
bool NearSegment(Vec3 pos, Vec3 start, Vec3 axis, float length, float reach)
{
    const float lengthSquared = length * length;
    Vec3 closest = start;
    if (lengthSquared != 0.0f)
    {
        const float t = std::clamp(Vec3::Dot(pos - start, axis * length) / lengthSquared, 0.0f, 1.0f);
        closest = start + axis * (length * t);
    }
    return (pos - closest).SqrLength() <= AoeCalculationHelper::Sqr(reach);
}

// Clamps the way the authored areas expect even when `max` is below `min` (a negative radius):
// the lower bound is tested first. std::clamp leaves that case undefined.
float ClampLowFirst(float value, float min, float max)
{
    if (value < min)
        return min;
    return value > max ? max : value;
}

// Unsigned angle in degrees between two plane vectors; 0 when either is too short to have one.
float UnsignedAngle(Vec2 a, Vec2 b)
{
    const float denominator = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denominator < 1e-15f)
        return 0.0f;
    const float cosine = std::clamp(Vec2::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
}

} // namespace

bool AoeCalculationHelper::WorldCircleArea(Vec3 pos, Vec3 center, float radius, float entitySize)
{
    return Vec3::Distance(pos, center) <= radius + entitySize;
}

bool AoeCalculationHelper::WorldRectArea(Vec3 pos, Vec3 center, float x, float y, float entitySize)
{
    const float dx = std::fabs(pos.x - center.x) - x / 2.0f;
    const float dy = std::fabs(pos.y - center.y) - y / 2.0f;
    const float outside = Vec2(std::max(dx, 0.0f), std::max(dy, 0.0f)).Length();
    const float inside = std::min(std::max(dx, dy), 0.0f);
    return outside + inside <= entitySize;
}

bool AoeCalculationHelper::DirectionalLineArea(Vec3 pos, Vec3 from, Vec3 direction, float distance,
                                               float width, float entitySize)
{
    const float halfWidth = width / 2.0f;
    const float length = distance - halfWidth;
    if (length <= 0.0f)
        return (pos - from).SqrLength() <= Sqr(halfWidth + entitySize);
    return NearSegment(pos, from, direction, length, halfWidth + entitySize);
}

bool AoeCalculationHelper::DirectionalAngularArea(Vec3 pos, Vec3 from, Vec3 direction, float radius,
                                                  float alpha, float entitySize)
{
    // Turn the direction onto the up axis, then fold the sector onto its right half.
    const Vec2 facing = direction.xy();
    const float angle = UnsignedAngle(facing, Vec2(0.0f, 1.0f));
    const float signedAngle = facing.x >= 0.0f ? angle : -angle;
    const Vec2 turned = GeometryHelper::Rotate((pos - from).xy(), signedAngle);
    const Vec2 u(std::fabs(turned.x), turned.y);

    const float halfOpening = alpha / 2.0f * (std::numbers::pi_v<float> / 180.0f);
    const Vec2 edge(std::sin(halfOpening), std::cos(halfOpening));
    const float beyondRadius = u.Length() - radius;
    const float along = ClampLowFirst(Vec2::Dot(u, edge), 0.0f, radius);
    float beyondEdge = (u - edge * along).Length();
    if (edge.y * u.x - edge.x * u.y < 0.0f)
        beyondEdge = -beyondEdge;
    return std::max(beyondRadius, beyondEdge) <= entitySize;
}

bool AoeCalculationHelper::DirectionalOrthogonalArea(Vec3 pos, Vec3 from, Vec3 direction, float distance,
                                                     float width, float depth, float entitySize)
{
    const Vec3 center = from + direction * distance;
    const float length = width - depth;
    const Vec3 start = center + Vec3(-direction.y, direction.x, 0.0f) * (length / 2.0f);
    // With width equal to depth the segment is the single point `start`: a circle.
    return NearSegment(pos, start, Vec3(direction.y, -direction.x, 0.0f), length, depth / 2.0f + entitySize);
}

bool AoeCalculationHelper::DirectionalCircleArea(Vec3 pos, Vec3 from, Vec3 direction, float distance,
                                                 float radius, float entitySize)
{
    return Vec3::Distance(pos, from + direction * distance) <= radius + entitySize;
}

} // namespace ostrel
