#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace ostrel
{

namespace
{

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

std::uint64_t g_lastRevision = 0;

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

void Transform::Refresh() const
{
    if (m_parent)
        m_parent->Refresh();
    if (IsCurrent())
        return;

    if (m_world.revision == 0 || std::memcmp(&localRotation, &m_world.localRotation, sizeof(float)) != 0)
    {
        const float radians = localRotation * kDegreesToRadians;
        m_world.cosine = std::cos(radians);
        m_world.sine = std::sin(radians);
        const float inverseRadians = -localRotation * kDegreesToRadians;
        m_world.inverseCosine = std::cos(inverseRadians);
        m_world.inverseSine = std::sin(inverseRadians);
    }
    const WorldCache* parentWorld = m_parent ? &m_parent->m_world : nullptr;
    m_world.localPosition = localPosition;
    m_world.localRotation = localRotation;
    m_world.localScale = localScale;
    m_world.parentRevision = parentWorld ? parentWorld->revision : 0;
    m_world.position = m_parent ? m_parent->PointToWorld(localPosition) : localPosition;
    m_world.rotation = parentWorld ? parentWorld->rotation + localRotation : localRotation;
    m_world.lossyScale = parentWorld ? Vec3::Scale(parentWorld->lossyScale, localScale) : localScale;
    m_world.revision = ++g_lastRevision;
}

Vec3 Transform::PointToWorld(Vec3 local) const
{
    const Vec3 inParent =
        Rotate(Vec3::Scale(local, localScale), m_world.cosine, m_world.sine) + localPosition;
    return m_parent ? m_parent->PointToWorld(inParent) : inParent;
}

Vec3 Transform::PointFromWorld(Vec3 world) const
{
    const Vec3 inParent = m_parent ? m_parent->PointFromWorld(world) : world;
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

void Transform::SetPosition(Vec3 world)
{
    localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(float worldDegrees)
{
    localRotation = m_parent ? worldDegrees - m_parent->GetRotation() : worldDegrees;
}

void Transform::LookAt2D(Vec3 worldTarget)
{
    const Vec3 direction = worldTarget - GetPosition();
    if (direction.x == 0.0f && direction.y == 0.0f)
        return;
    SetRotation(std::atan2(direction.y, direction.x) / kDegreesToRadians);
}

} // namespace ostrel
