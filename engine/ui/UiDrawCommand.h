// What the UI hands the renderer each frame: textured quads and text boxes in draw order (back to
// front), in canvas units with y up, each with its colour already faded by its canvas groups and
// an optional clip rectangle from the scroll views and masks above it.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <string>
#include <vector>

namespace ostrel
{

// A picture for images: a texture name the renderer resolves, the sprite's size in canvas units,
// its nine-slice borders and transparent padding (units), and the part of the texture it covers.
struct UiSprite
{
    std::string texture;
    Vec2 size;
    UiEdges border;
    UiEdges padding;
    UiRect uv{0.0f, 0.0f, 1.0f, 1.0f};

    bool IsSet() const { return !texture.empty(); }
};

// One textured quad. Corner colours run bottom-left, top-left, top-right, bottom-right.
// Recoloured images (hue, saturation, value, grey) name a texture already recoloured on the CPU,
// so a quad carries colours only.
struct UiQuad
{
    UiRect rect;
    UiRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::array<Color, 4> colors{Color::White(), Color::White(), Color::White(), Color::White()};

    static UiQuad Flat(const UiRect& rect, const UiRect& uv, const Color& color)
    {
        return {rect, uv, {color, color, color, color}};
    }
};

struct UiDrawCommand
{
    enum class Kind
    {
        Quad,
        Text,
    };

    Kind kind = Kind::Quad;
    // Quads: the texture ("" is a plain colour fill).
    std::string texture;
    UiQuad quad;
    // Texts: the string (with its rich-text tags when `richText`), laid out inside `quad.rect`.
    std::string text;
    std::string font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    Color textColor;
    bool clipped = false;
    UiRect clip;
};

using UiDrawList = std::vector<UiDrawCommand>;

} // namespace ostrel
