// A trail behind a moving object: the world positions it passed in the last `time` seconds
// (scaled time), drawn as a line fading from `startColor` at the object to `endColor`.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ARenderer.h"

#include <deque>

namespace ostrel
{

class TrailRenderer : public ARenderer
{
public:
    float time = 0.5f;              // seconds a point lives
    float minVertexDistance = 0.1f; // world units between recorded points
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    // While false no new points are recorded; the old ones still age out.
    bool emitting = true;

    std::size_t positionCount() const { return m_points.size(); }
    void Clear() { m_points.clear(); }
    // Ages the points by `seconds` and records the object's position (the late-frame hook
    // does this with the scaled delta).
    void Advance(float seconds);

    void Collect(DrawList& list, const Camera& camera) override;

protected:
    void OnLateFrame() override;

private:
    struct Point
    {
        Vec3 position;
        float age = 0.0f;
    };
    std::deque<Point> m_points; // newest first
};

} // namespace ostrel
