#include "engine/core/Transform.h"

#include "engine/core/Object.h"

#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vec3 Rotate(Vec3 v, float degrees)
{
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale flattens space; its inverse maps to 0 instead of dividing by zero.
float SafeDivide(float value, float divisor)
{
    return divisor != 0.0f ? value / divisor : 0.0f;
}

} // namespace

const Transform* Transform::ParentTransform() const
{
    return m_owner.parent() ? &m_owner.parent()->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    const Vec3 inParent = Rotate(Vec3::Scale(local, localScale), localRotation) + localPosition;
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    const Transform* parent = ParentTransform();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = Rotate(inParent - localPosition, -localRotation);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vec3 Transform::GetPosition() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world)
{
    const Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::GetRotation() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->GetRotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees)
{
    const Transform* parent = ParentTransform();
    localRotation = parent ? worldDegrees - parent->GetRotation() : worldDegrees;
}

Vec3 Transform::GetLossyScale() const
{
    const Transform* parent = ParentTransform();
    return parent ? Vec3::Scale(parent->GetLossyScale(), localScale) : localScale;
}

void Transform::LookAt2D(Vec3 worldTarget)
{
    const Vec3 direction = worldTarget - GetPosition();
    if (direction.x == 0.0f && direction.y == 0.0f)
        return;
    SetRotation(std::atan2(direction.y, direction.x) / kDegreesToRadians);
}

} // namespace ostrel
