#include "framework/ZembrinImage.h"

#include "framework/RecolorCache.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{

std::uint8_t ToByte(float channel)
{
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

Color FromBytes(const std::array<std::uint8_t, 4>& bytes)
{
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

std::array<Vec3, 4> Corners(const UiRect& rect)
{
    return {Vec3{rect.x, rect.y}, Vec3{rect.x, rect.y + rect.height},
            Vec3{rect.x + rect.width, rect.y + rect.height}, Vec3{rect.x + rect.width, rect.y}};
}

std::array<Vec2, 4> UvCorners(const UiRect& uv)
{
    return {Vec2{uv.x, uv.y}, Vec2{uv.x, uv.y + uv.height}, Vec2{uv.x + uv.width, uv.y + uv.height},
            Vec2{uv.x + uv.width, uv.y}};
}

} // namespace

std::array<std::uint8_t, 4> ZembrinImage::ToColor32(Color color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

bool ZembrinImage::UsesSpriteStream() const
{
    return sprite.IsSet() && type == Type::Simple;
}

UiRect ZembrinImage::DrawingDimensions(const UiRect& rect, Vec2 pivot) const
{
    UiRect box = rect;
    if (preserveAspect && sprite.size.x > 0.0f && sprite.size.y > 0.0f && box.width > 0.0f &&
        box.height > 0.0f)
    {
        const float spriteRatio = sprite.size.x / sprite.size.y;
        const float boxRatio = box.width / box.height;
        if (spriteRatio > boxRatio)
        {
            const float height = box.width / spriteRatio;
            box.y += (box.height - height) * pivot.y;
            box.height = height;
        }
        else
        {
            const float width = box.height * spriteRatio;
            box.x += (box.width - width) * pivot.x;
            box.width = width;
        }
    }
    const float w = std::nearbyint(sprite.size.x);
    const float h = std::nearbyint(sprite.size.y);
    // A sprite under one unit wide has no padding to speak of (and would divide by zero).
    if (w < 1.0f || h < 1.0f)
        return box;
    const UiEdges& padding = sprite.padding;
    const float left = box.x + box.width * padding.left / w;
    const float right = box.x + box.width * (w - padding.right) / w;
    const float bottom = box.y + box.height * padding.bottom / h;
    const float top = box.y + box.height * (h - padding.top) / h;
    return {left, bottom, right - left, top - bottom};
}

ZembrinImage::Mesh ZembrinImage::BuildMesh(const UiRect& rect, Vec2 pivot) const
{
    Mesh mesh;
    const auto imageColor = ToColor32(color);
    if (!UsesSpriteStream())
    {
        const auto positions = Corners(rect);
        const auto uvs = UvCorners(UiRect{0.0f, 0.0f, 1.0f, 1.0f});
        for (std::size_t i = 0; i < 4; ++i)
        {
            Vertex& vertex = mesh.vertices[i];
            vertex.position = positions[i];
            vertex.color = imageColor;
            vertex.uv0 = uvs[i];
            vertex.normal = {hueShift, saturation, value};
            vertex.tangent = {grayscale, 0.0f, 0.0f, 0.0f};
        }
        return mesh;
    }

    const auto positions = Corners(DrawingDimensions(rect, pivot));
    const auto uvs = UvCorners(sprite.uv);
    const auto gradient = ToColor32({gradientColor.r, gradientColor.g, gradientColor.b, color.a});
    for (std::size_t i = 0; i < 4; ++i)
    {
        Vertex& vertex = mesh.vertices[i];
        vertex.position = positions[i];
        vertex.uv0 = uvs[i];
        vertex.uv1 = {outlineColor.a, 0.0f, 0.0f, 0.0f};
        vertex.normal = {outlineColor.r, outlineColor.g, outlineColor.b};
        vertex.tangent = {grayscale, hueShift, saturation, value};
        // Vertical: the bottom corners (0, 3) take the gradient; horizontal: the right ones (2, 3).
        const bool graded = (gradientType == GradientType::Vertical && (i == 0 || i == 3)) ||
                            (gradientType == GradientType::Horizontal && (i == 2 || i == 3));
        vertex.color = graded ? gradient : imageColor;
    }
    return mesh;
}

void ZembrinImage::Draw(const DrawContext& context) const
{
    const ColorAdjustment adjust = adjustment();
    m_drawQuads.clear();
    if (!sprite.IsSet())
    {
        // A plain fill: the texture is white, so recolouring the vertex colour is exact.
        m_drawQuads.push_back(UiQuad::Flat(context.rect, {0.0f, 0.0f, 1.0f, 1.0f}, adjust.Apply(color)));
        EmitQuads(context, m_drawQuads, sprite.texture);
        return;
    }
    if (UsesSpriteStream())
    {
        const Mesh mesh = BuildMesh(context.rect, context.pivot);
        const Vec3 lo = mesh.vertices[0].position;
        const Vec3 hi = mesh.vertices[2].position;
        UiQuad quad;
        quad.rect = UiRect::FromMinMax(lo.xy(), hi.xy());
        quad.uv = sprite.uv;
        for (std::size_t i = 0; i < 4; ++i)
            quad.colors[i] = FromBytes(mesh.vertices[i].color);
        m_drawQuads.push_back(quad);
    }
    else
    {
        UiImage::PopulateMesh(m_drawQuads, context);
    }

    std::string texture;
    if (gradientType == GradientType::None || !UsesSpriteStream())
    {
        // One colour over the whole quad: paint it into the texture with the adjustment, as the
        // shader would adjust texel x colour, and keep only the alpha on the vertices.
        texture = RecolorCache::Get().Resolve(sprite.texture, adjust, {color.r, color.g, color.b, 1.0f});
        for (UiQuad& quad : m_drawQuads)
            for (Color& corner : quad.colors)
                corner = {1.0f, 1.0f, 1.0f, corner.a};
    }
    else
    {
        texture = RecolorCache::Get().Resolve(sprite.texture, adjust);
        for (UiQuad& quad : m_drawQuads)
            for (Color& corner : quad.colors)
                corner = adjust.Apply(corner);
    }
    EmitQuads(context, m_drawQuads, texture);
}

} // namespace ostrel
