#include "engine/render/LineRenderer.h"

#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/render/Camera.h"

namespace ostrel
{

void LineRenderer::SetPosition(std::size_t index, Vec3 position)
{
    OSTREL_REQUIRE(index < positions.size(), "a line point index must be below the point count");
    positions[index] = position;
}

void LineRenderer::Collect(DrawList& list, const Camera& camera)
{
    if (positions.size() < 2)
        return;
    const Transform& transform = GetTransform();
    LineCommand line;
    for (const Vec3& point : positions)
        line.points.push_back(camera.WorldToScreen(useWorldSpace ? point : transform.TransformPoint(point)));
    if (loop)
        line.points.push_back(line.points.front());
    AddFadingLine(list, camera, std::move(line), startWidth, endWidth, startColor, endColor);
}

} // namespace ostrel
