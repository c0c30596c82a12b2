// Draws one sprite from the sprite registry at its object's position: `size` world units before
// the object's scale (a negative x or y scale flips, like flipX / flipY), turned with the
// object, tinted by `color` and faded by "_Opacity". An animator on the object or a parent moves
// it by its procedural pose.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/ARenderer.h"

#include <string>

namespace ostrel
{

class SpriteRenderer : public ARenderer
{
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite_) : sprite(std::move(sprite_)) {}

    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1.0f, 1.0f}; // world units

    void Collect(DrawList& list, const Camera& camera) override;
};

} // namespace ostrel
