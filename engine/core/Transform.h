// Where an object stands: local position, z rotation (degrees, counter-clockwise) and scale
// relative to its parent, and the world values derived from the parent chain.
#pragma once

#include "engine/core/Vector.h"

#include <cstdint>
#include <cstring>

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

    // Written freely; every world query sees the change (the cached world values below are
    // checked against these fields and every ancestor's on each query).
    Vec3 localPosition;
    float localRotation = 0.0f; // degrees about z
    Vec3 localScale = Vec3::One();

    // Inline, like the check they start with: a fight asks for positions all the time.
    Vec3 GetPosition() const { return World().position; }
    void SetPosition(Vec3 world);
    float GetRotation() const { return World().rotation; }
    void SetRotation(float worldDegrees);
    // The product of the scales up the parent chain.
    Vec3 GetLossyScale() const { return World().lossyScale; }

    // World point of a point given in this transform's local space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Turns the local x axis towards a world point (2D look-at).
    void LookAt2D(Vec3 worldTarget);

private:
    friend class Object;

    // The world values and the turn of the local rotation, with what they were computed from.
    // They are recomputed with the same arithmetic as an uncached walk up the chain, so a
    // cached answer is bit for bit the answer a fresh computation gives.
    struct WorldCache
    {
        Vec3 localPosition;
        float localRotation = 0.0f;
        Vec3 localScale = Vec3::One();
        // The parent's revision (0: no parent) when this was computed; it starts as one no
        // parent ever has, so the first query computes.
        std::uint64_t parentRevision = ~std::uint64_t{0};
        std::uint64_t revision = 0; // unique over every transform; 0: nothing cached yet
        float cosine = 1.0f;        // of the local rotation
        float sine = 0.0f;
        float inverseCosine = 1.0f; // of minus the local rotation
        float inverseSine = 0.0f;
        Vec3 position;
        float rotation = 0.0f;
        Vec3 lossyScale = Vec3::One();
    };

    // This transform's cache, brought up to date along with every ancestor's. Nearly every
    // query finds the whole chain as it was: one pass up, no recomputation.
    const WorldCache& World() const
    {
        const Transform* node = this;
        while (node && node->IsCurrent())
            node = node->m_parent;
        if (node)
            Refresh();
        return m_world;
    }
    // The cache matches the fields and the parent's cache as it stands now. Bits, not values:
    // 0 and -0 turn and divide differently, and a NaN never equals itself.
    bool IsCurrent() const
    {
        const std::uint64_t parentRevision = m_parent ? m_parent->m_world.revision : 0;
        return parentRevision == m_world.parentRevision &&
               std::memcmp(&localPosition, &m_world.localPosition, sizeof(Vec3)) == 0 &&
               std::memcmp(&localRotation, &m_world.localRotation, sizeof(float)) == 0 &&
               std::memcmp(&localScale, &m_world.localScale, sizeof(Vec3)) == 0;
    }
    // Brings every ancestor's cache up to date, top down, then this one.
    void Refresh() const;
    // The same maps over caches already brought up to date.
    Vec3 PointToWorld(Vec3 local) const;
    Vec3 PointFromWorld(Vec3 world) const;

    // The owner's parent's transform, kept by Object whenever the parent changes; read on every
    // query, so the walk up the chain never goes through the objects.
    const Transform* m_parent = nullptr;
    mutable WorldCache m_world;
    Object& m_owner;
};

} // namespace ostrel
