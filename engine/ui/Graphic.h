// Base of everything the UI draws (images, raw images, texts): a colour, whether it takes
// touches, and the commands it appends to the frame's draw list for its box.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiDrawCommand.h"

#include <span>
#include <string>

namespace ostrel
{

class RectTransform;

class AGraphic : public Component
{
public:
    // Straight alpha; multiplied by the canvas groups above when drawn.
    Color color = Color::White();
    // False: touches pass through to whatever lies below.
    bool raycastTarget = true;

    // The box this graphic fills, or nullptr when its object is not a UI node.
    RectTransform* rectTransform() const;

    // Where and how this graphic is drawn this frame.
    struct DrawContext
    {
        UiDrawList& out;
        UiRect rect;        // canvas units, scales applied
        Vec2 pivot;         // of the node, as shares of `rect`
        Vec2 scale;         // combined scale of the node, for sizes authored in node units
        float alpha = 1.0f; // product of the canvas groups above
        bool clipped = false;
        UiRect clip;
    };
    // Called inside a drawing walk: it must not add or remove components or objects.
    virtual void Draw(const DrawContext& context) const = 0;

protected:
    // Appends quads of one texture with the context's fade and clip.
    static void EmitQuads(const DrawContext& context, std::span<const UiQuad> quads,
                          const std::string& texture);
};

} // namespace ostrel
