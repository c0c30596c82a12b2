#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrel
{

namespace
{

// The part of `uv` between two shares of its width and height.
UiRect SubUv(const UiRect& uv, float x0, float y0, float x1, float y1)
{
    return {uv.x + uv.width * x0, uv.y + uv.height * y0, uv.width * (x1 - x0), uv.height * (y1 - y0)};
}

// Shrinks two borders that do not fit `length` in proportion, so they meet instead of crossing.
std::array<float, 2> FitBorders(float first, float second, float length)
{
    const float total = first + second;
    if (total <= length || total <= 0.0f)
        return {first, second};
    const float share = std::max(0.0f, length) / total;
    return {first * share, second * share};
}

} // namespace

void UiImage::SetFillAmount(float amount)
{
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Draw(const DrawContext& context) const
{
    m_quads.clear();
    PopulateMesh(m_quads, context);
    EmitQuads(context, m_quads, sprite.texture);
}

UiRect UiImage::GetDrawingRect(const DrawContext& context) const
{
    UiRect rect = context.rect;
    if (!preserveAspect || !sprite.IsSet() || sprite.size.x <= 0.0f || sprite.size.y <= 0.0f ||
        rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float spriteRatio = sprite.size.x / sprite.size.y;
    const float rectRatio = rect.width / rect.height;
    if (spriteRatio > rectRatio)
    {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * context.pivot.y;
        rect.height = height;
    }
    else
    {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * context.pivot.x;
        rect.width = width;
    }
    return rect;
}

void UiImage::PopulateMesh(std::vector<UiQuad>& quads, const DrawContext& context) const
{
    const bool sized = sprite.IsSet() && sprite.size.x > 0.0f && sprite.size.y > 0.0f;
    switch (type)
    {
    case Type::Sliced:
        if (sized)
            return PopulateSliced(quads, context);
        break;
    case Type::Tiled:
        if (sized)
            return PopulateTiled(quads, context);
        break;
    case Type::Filled:
        return PopulateFilled(quads, context);
    case Type::Simple:
        break;
    }
    quads.push_back(UiQuad::Flat(GetDrawingRect(context), sprite.uv, color));
}

void UiImage::PopulateSliced(std::vector<UiQuad>& quads, const DrawContext& context) const
{
    const UiRect& rect = context.rect;
    const auto [left, right] =
        FitBorders(sprite.border.left * context.scale.x, sprite.border.right * context.scale.x, rect.width);
    const auto [bottom, top] =
        FitBorders(sprite.border.bottom * context.scale.y, sprite.border.top * context.scale.y, rect.height);
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    const std::array<float, 4> us{0.0f, sprite.border.left / sprite.size.x,
                                  1.0f - sprite.border.right / sprite.size.x, 1.0f};
    const std::array<float, 4> vs{0.0f, sprite.border.bottom / sprite.size.y,
                                  1.0f - sprite.border.top / sprite.size.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            if (row == 1 && column == 1 && !fillCenter)
                continue;
            const UiRect cell = UiRect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            if (cell.width <= 0.0f || cell.height <= 0.0f)
                continue;
            quads.push_back(UiQuad::Flat(
                cell, SubUv(sprite.uv, us[column], vs[row], us[column + 1], vs[row + 1]), color));
        }
}

void UiImage::PopulateTiled(std::vector<UiQuad>& quads, const DrawContext& context) const
{
    const UiRect& rect = context.rect;
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    float tileWidth = sprite.size.x * std::abs(context.scale.x);
    float tileHeight = sprite.size.y * std::abs(context.scale.y);
    if (tileWidth <= 0.0f || tileHeight <= 0.0f)
        return;
    auto count = [&](float length, float tile) { return std::ceil(length / tile); };
    while (count(rect.width, tileWidth) * count(rect.height, tileHeight) > static_cast<float>(kMaxTiles))
    {
        tileWidth *= 2.0f;
        tileHeight *= 2.0f;
    }
    const int columns = static_cast<int>(count(rect.width, tileWidth));
    const int rows = static_cast<int>(count(rect.height, tileHeight));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const float x = rect.x + static_cast<float>(column) * tileWidth;
            const float y = rect.y + static_cast<float>(row) * tileHeight;
            // The last tile of a row or column is cut, its texture with it.
            const float width = std::min(tileWidth, rect.x + rect.width - x);
            const float height = std::min(tileHeight, rect.y + rect.height - y);
            quads.push_back(UiQuad::Flat({x, y, width, height},
                                         SubUv(sprite.uv, 0.0f, 0.0f, width / tileWidth, height / tileHeight),
                                         color));
        }
}

void UiImage::PopulateFilled(std::vector<UiQuad>& quads, const DrawContext& context) const
{
    if (m_fillAmount <= 0.0f)
        return;
    UiRect rect = GetDrawingRect(context);
    UiRect uv = sprite.uv;
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal)
    {
        const float width = rect.width * m_fillAmount;
        if (fromEnd)
            rect.x += rect.width - width;
        rect.width = width;
        uv = fromEnd ? SubUv(sprite.uv, 1.0f - m_fillAmount, 0.0f, 1.0f, 1.0f)
                     : SubUv(sprite.uv, 0.0f, 0.0f, m_fillAmount, 1.0f);
    }
    else
    {
        const float height = rect.height * m_fillAmount;
        if (fromEnd)
            rect.y += rect.height - height;
        rect.height = height;
        uv = fromEnd ? SubUv(sprite.uv, 0.0f, 1.0f - m_fillAmount, 1.0f, 1.0f)
                     : SubUv(sprite.uv, 0.0f, 0.0f, 1.0f, m_fillAmount);
    }
    quads.push_back(UiQuad::Flat(rect, uv, color));
}

} // namespace ostrel
