#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace ostrel
{

namespace
{

std::uint64_t g_camerasMade = 0;

} // namespace

Camera::Camera() : m_creationOrder(++g_camerasMade) {}

void Camera::OnActivated()
{
    Component::OnActivated();
    RenderSystem::Enlist(*this);
}

void Camera::OnDeactivated()
{
    RenderSystem::Dismiss(*this);
    Component::OnDeactivated();
}

void Camera::SetOrthographicSize(float size)
{
    OSTREL_REQUIRE(size > 0.0f, "an orthographic size must be positive");
    m_orthographicSize = size;
}

float Camera::PixelsPerUnit() const
{
    return viewportSize.y / (2.0f * m_orthographicSize);
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const
{
    const Vec3 centre = GetTransform().GetPosition();
    const float ppu = PixelsPerUnit();
    const Vec2 local = screen - viewportOrigin - viewportSize * 0.5f;
    return {centre.x + local.x / ppu, centre.y - local.y / ppu, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const
{
    const Vec3 centre = GetTransform().GetPosition();
    const float ppu = PixelsPerUnit();
    return viewportOrigin + viewportSize * 0.5f +
           Vec2{(world.x - centre.x) * ppu, -(world.y - centre.y) * ppu};
}

bool Camera::Films(const Object& object) const
{
    return cullingLayers.empty() ||
           std::find(cullingLayers.begin(), cullingLayers.end(), object.layer()) != cullingLayers.end();
}

Camera* Camera::main()
{
    if (!Engine::Exists())
        return nullptr;
    if (RenderSystem::Exists() && &RenderSystem::Current().engine() == &Engine::Current())
        return MainOf(RenderSystem::Current().ActiveCameras());
    return MainOf(Engine::Current().FindAllOfType<Camera>());
}

Camera* Camera::MainOf(const std::vector<Camera*>& cameras)
{
    Camera* best = nullptr;
    for (Camera* camera : cameras)
    {
        if (!camera->IsActiveAndEnabled() || !camera->targetTexture.empty())
            continue;
        if (camera->isMain)
            return camera;
        if (!best || camera->depth < best->depth)
            best = camera;
    }
    return best;
}

} // namespace ostrel
