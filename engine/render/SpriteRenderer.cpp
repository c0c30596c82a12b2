#include "engine/render/SpriteRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace ostrel
{

void SpriteRenderer::Collect(DrawList& list, const Camera& camera)
{
    if (sprite.empty() && color.a <= 0.0f)
        return;
    const Transform& transform = GetTransform();
    Vec3 position = transform.GetPosition();
    Vec3 scale = transform.GetLossyScale();
    if (const Animator* animator = GetObject().GetComponentInParent<Animator>())
    {
        const Vec2 offset = animator->poseOffset();
        position += Vec3{offset.x, offset.y, 0.0f};
        scale = Vec3::Scale(scale, Vec3{animator->poseScale().x, animator->poseScale().y, 1.0f});
    }
    const float ppu = camera.PixelsPerUnit();
    const float width = size.x * std::fabs(scale.x) * ppu;
    const float height = size.y * std::fabs(scale.y) * ppu;
    if (width <= 0.0f || height <= 0.0f)
        return;
    const Vec2 centre = camera.WorldToScreen(position);

    QuadCommand quad;
    quad.sprite = sprite;
    quad.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    quad.rotation = transform.GetRotation();
    quad.color = color;
    quad.color.a *= Opacity();
    quad.flipX = flipX != (scale.x < 0.0f);
    quad.flipY = flipY != (scale.y < 0.0f);
    list.AddQuad(SortKey(camera), std::move(quad));
}

} // namespace ostrel
