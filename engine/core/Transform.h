// Where an object stands: local position, z rotation (degrees, counter-clockwise) and scale
// relative to its parent, and the world values derived from the parent chain.
#pragma once

#include "engine/core/Vector.h"

namespace ostrel
{

class Object;

class Transform
{
public:
    explicit Transform(Object& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return m_owner; }

    Vec3 localPosition;
    float localRotation = 0.0f; // degrees about z
    Vec3 localScale = Vec3::One();

    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales up the parent chain.
    Vec3 GetLossyScale() const;

    // World point of a point given in this transform's local space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Turns the local x axis towards a world point (2D look-at).
    void LookAt2D(Vec3 worldTarget);

private:
    const Transform* ParentTransform() const;

    Object& m_owner;
};

} // namespace ostrel
