// The touch area of a formation-grid spot: a rectangle around the spot on physics layer 9, and
// the point query the bench cards use to find the spot under the finger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <cstdint>

namespace ostrel
{

class Engine;
class GridSpot;

class GridSpotCollider : public Component
{
public:
    static constexpr std::int32_t kGridLayer = 9;

    // World units, centred on the object's position plus `offset`, before the object's scale.
    Vec2 size{1.2f, 1.0f};
    Vec2 offset;
    std::int32_t layer = kGridLayer;

    // True when the world point lies inside the rectangle (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;

    // The spot whose active collider on `layer` holds the world point; the first one made wins
    // where two overlap. Nullptr when none does.
    static GridSpot* SpotAt(const Engine& engine, Vec2 worldPoint, std::int32_t layer = kGridLayer);
};

} // namespace ostrel
