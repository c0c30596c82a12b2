#include "engine/render/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace ostrel
{

void TrailRenderer::OnLateFrame()
{
    Advance(GetEngine().time().deltaTime);
}

void TrailRenderer::Advance(float seconds)
{
    for (Point& point : m_points)
        point.age += seconds;
    while (!m_points.empty() && m_points.back().age > time)
        m_points.pop_back();
    if (!emitting)
        return;
    const Vec3 position = GetTransform().GetPosition();
    if (m_points.empty() || Vec3::Distance(m_points.front().position, position) >= minVertexDistance)
        m_points.push_front({position, 0.0f});
}

void TrailRenderer::Collect(DrawList& list, const Camera& camera)
{
    if (m_points.size() < 2)
        return;
    LineCommand line;
    line.points.reserve(m_points.size());
    for (const Point& point : m_points)
        line.points.push_back(camera.WorldToScreen(point.position));
    AddFadingLine(list, camera, std::move(line), startWidth, endWidth, startColor, endColor);
}

} // namespace ostrel
