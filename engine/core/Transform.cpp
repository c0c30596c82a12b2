#include "engine/core/Transform.h"

#include "engine/core/Object.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

std::uint64_t g_lastRevision = 0;

// Bits, not values: 0 and -0 turn and divide differently, and a NaN never equals itself.
bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(Vec3 a, Vec3 b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

Vec3 Rotate(Vec3 v, float cosine, float sine)
{
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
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

const Transform::WorldCache& Transform::World() const
{
    const Transform* parent = ParentTransform();
    const WorldCache* parentWorld = parent ? &parent->World() : nullptr;
    const std::uint64_t parentRevision = parentWorld ? parentWorld->revision : 0;
    if (m_world.revision != 0 && parent == m_world.parent && parentRevision == m_world.parentRevision &&
        SameBits(localPosition, m_world.localPosition) && SameBits(localRotation, m_world.localRotation) &&
        SameBits(localScale, m_world.localScale))
        return m_world;

    if (m_world.revision == 0 || !SameBits(localRotation, m_world.localRotation))
    {
        const float radians = localRotation * kDegreesToRadians;
        m_world.cosine = std::cos(radians);
        m_world.sine = std::sin(radians);
        const float inverseRadians = -localRotation * kDegreesToRadians;
        m_world.inverseCosine = std::cos(inverseRadians);
        m_world.inverseSine = std::sin(inverseRadians);
    }
    m_world.localPosition = localPosition;
    m_world.localRotation = localRotation;
    m_world.localScale = localScale;
    m_world.parent = parent;
    m_world.parentRevision = parentRevision;
    m_world.position = parent ? parent->PointToWorld(localPosition) : localPosition;
    m_world.rotation = parentWorld ? parentWorld->rotation + localRotation : localRotation;
    m_world.lossyScale = parentWorld ? Vec3::Scale(parentWorld->lossyScale, localScale) : localScale;
    m_world.revision = ++g_lastRevision;
    return m_world;
}

Vec3 Transform::PointToWorld(Vec3 local) const
{
    const Vec3 inParent =
        Rotate(Vec3::Scale(local, localScale), m_world.cosine, m_world.sine) + localPosition;
    const Transform* parent = ParentTransform();
    return parent ? parent->PointToWorld(inParent) : inParent;
}

Vec3 Transform::PointFromWorld(Vec3 world) const
{
    const Transform* parent = ParentTransform();
    const Vec3 inParent = parent ? parent->PointFromWorld(world) : world;
    const Vec3 unrotated = Rotate(inParent - localPosition, m_world.inverseCosine, m_world.inverseSine);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    World();
    return PointToWorld(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    World();
    return PointFromWorld(world);
}

Vec3 Transform::GetPosition() const
{
    return World().position;
}

void Transform::SetPosition(Vec3 world)
{
    const Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::GetRotation() const
{
    return World().rotation;
}

void Transform::SetRotation(float worldDegrees)
{
    const Transform* parent = ParentTransform();
    localRotation = parent ? worldDegrees - parent->GetRotation() : worldDegrees;
}

Vec3 Transform::GetLossyScale() const
{
    return World().lossyScale;
}

void Transform::LookAt2D(Vec3 worldTarget)
{
    const Vec3 direction = worldTarget - GetPosition();
    if (direction.x == 0.0f && direction.y == 0.0f)
        return;
    SetRotation(std::atan2(direction.y, direction.x) / kDegreesToRadians);
}

} // namespace ostrel
