// A polyline through points, in world space or its object's local space, with widths (world
// units) and colours from start to end. Link lines and target lines use it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ARenderer.h"

#include <vector>

namespace ostrel
{

class LineRenderer : public ARenderer
{
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    std::size_t positionCount() const { return positions.size(); }
    // A precondition: index < positionCount().
    void SetPosition(std::size_t index, Vec3 position);

    // Fewer than two points draw nothing.
    void Collect(DrawList& list, const Camera& camera) override;
};

} // namespace ostrel
