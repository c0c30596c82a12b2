#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

RectTransform* AGraphic::rectTransform() const
{
    return GetObject().GetComponent<RectTransform>();
}

void AGraphic::EmitQuads(const DrawContext& context, std::span<const UiQuad> quads,
                         const std::string& texture)
{
    for (const UiQuad& quad : quads)
    {
        UiDrawCommand& command = context.out.emplace_back();
        command.kind = UiDrawCommand::Kind::Quad;
        command.texture = texture;
        command.quad = quad;
        for (Color& corner : command.quad.colors)
            corner.a *= context.alpha;
        command.clipped = context.clipped;
        command.clip = context.clip;
    }
}

} // namespace ostrel
