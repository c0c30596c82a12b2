#include "framework/SpriteFitter.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

bool Approximately(float a, float b)
{
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

} // namespace

Vec2 SpriteFitter::CurrentScreenSize()
{
    if (screenSizeSource)
        return screenSizeSource();
    if (RenderSystem::Exists())
        return RenderSystem::Current().canvasSize();
    return {540.0f, 960.0f};
}

void SpriteFitter::SetScale(float scale)
{
    targetScale = scale;
    ortographicSizeChanged = true;
}

void SpriteFitter::Fit()
{
    ortographicSizeChanged = false;
    const Vec2 screen = CurrentScreenSize();
    if (screen.y == 0.0f)
        return;
    Transform& transform = GetTransform();
    transform.localScale = Vec3{targetScale, targetScale, 1.0f};
    screenSize = screen;
    if (targetAspectRatio.y == 0.0f)
        return;
    const float target = targetAspectRatio.x / targetAspectRatio.y;
    const float current = screen.x / screen.y;
    // A zero-width screen has no aspect to zoom to.
    if (current <= 0.0f || Approximately(current, target))
        return;
    const ResizeMode mode = current > target ? largestResizeMode : narrowResizeMode;
    if (mode == ResizeMode::Zoom)
    {
        const float scale = targetScale * target / current;
        transform.localScale = Vec3{scale, scale, 1.0f};
    }
}

void SpriteFitter::OnCreated()
{
    Component::OnCreated();
    Fit();
    if (m_counterSafeZone)
    {
        const Vec2 screen = CurrentScreenSize();
        GetTransform().SetPosition(Vec3{screen.x / 2.0f, screen.y / 2.0f, 0.0f});
    }
}

void SpriteFitter::OnFrame()
{
    Component::OnFrame();
    if (ortographicSizeChanged || CurrentScreenSize() != screenSize)
        Fit();
}

void SpriteFitter::OnDestroyed()
{
    GetTransform().localScale = Vec3{targetScale, targetScale, 1.0f};
    Component::OnDestroyed();
}

} // namespace ostrel
