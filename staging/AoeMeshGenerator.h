// The translucent ground shapes of areas of effect: a circle, a sector or a rectangle placed and
// turned for every area shape, faded out and removed, or kept for the projectile or area over
// time that owns it.
#pragma once

#include "combat/SpellInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ostrel
{

class Material;
class MeshRenderer;
struct Mesh;

class AoeMeshGenerator final : public Component
{
public:
    // Where the shapes go (none: the fight's root, so that clearing the fight removes them).
    Ref<Object> m_container;
    // Copied for every shape; it has a float "_Opacity", whose own value a fading shape ends at.
    std::shared_ptr<Material> m_aoeMaterial;
    float m_opacity = 0.4f;
    float m_fadeDuration = 1.0f; // scaled seconds
    // Over the grid's tiles and under every figure.
    std::int32_t m_sortingOrder = -800000000;

    // The plain area material: white, "_Opacity" 0.
    static std::shared_ptr<Material> NewAreaMaterial();

    // Creates the object "aoe" under the container with a mesh of the area's shape, placed from
    // the hit point `position`, the origin `fromPosition` and `direction` (normalised). With
    // `autoDestroy` it fades out and removes itself; otherwise it keeps m_opacity and belongs to
    // the caller. Nullptr for an area without its record.
    Object* GenerateAoeMesh(Vec3 position, Vec3 fromPosition, Vec3 direction,
                            const SpellInfo::AreaOfEffect& area, bool autoDestroy);

    // ceil(alpha / 10) segments from the local x axis towards y; an empty mesh for alpha <= 0.
    static std::shared_ptr<Mesh> GenerateCircleAoe(float radius, float alpha);
    // x wide and y high, centred.
    static std::shared_ptr<Mesh> GenerateRectAoe(float x, float y);

    // The shape's position, rotation (degrees) and mesh, as GenerateAoeMesh places it.
    struct Placement
    {
        Vec3 position;
        std::optional<float> rotation; // none: unrotated
        std::shared_ptr<Mesh> mesh;
    };
    static Placement Place(Vec3 position, Vec3 fromPosition, Vec3 direction,
                           const SpellInfo::AreaOfEffect& area);
};

} // namespace ostrel
