#include "engine/ui/RawImage.h"

#include <array>

namespace ostrel
{

void RawImage::Draw(const DrawContext& context) const
{
    const std::array<UiQuad, 1> quad{UiQuad::Flat(context.rect, uvRect, color)};
    EmitQuads(context, quad, texture);
}

} // namespace ostrel
