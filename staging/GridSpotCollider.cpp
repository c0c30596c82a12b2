/*
 * Hit-tests a world point against axis-aligned rectangles and returns the GridSpot beside the
 * matching collider. The object's rotation plays no part.
 */
#include "staging/GridSpotCollider.h"

#include "engine/core/Engine.h"
#include "staging/GridSpot.h"

#include <cmath>

namespace ostrel
{

bool GridSpotCollider::OverlapPoint(Vec2 worldPoint) const
{
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.GetLossyScale();
    const Vec2 centre = transform.GetPosition().xy() + Vec2{offset.x * scale.x, offset.y * scale.y};
    // fabs keeps the extent positive under a mirrored scale: width 1.2 at scale -2 gives -2.4, so
    // a half width of 1.2.
    const float halfWidth = std::fabs(size.x * scale.x) / 2.0f;
    const float halfHeight = std::fabs(size.y * scale.y) / 2.0f;
    return std::fabs(worldPoint.x - centre.x) <= halfWidth &&
           std::fabs(worldPoint.y - centre.y) <= halfHeight;
}

GridSpot* GridSpotCollider::SpotAt(const Engine& engine, Vec2 worldPoint, std::int32_t layer)
{
    for (GridSpotCollider* collider : engine.FindAllOfType<GridSpotCollider>())
        if (collider->IsEnabled() && collider->layer == layer && collider->OverlapPoint(worldPoint))
            if (GridSpot* spot = collider->GetObject().GetComponent<GridSpot>())
                return spot;
    return nullptr;
}

} // namespace ostrel
