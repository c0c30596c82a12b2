// An axis-aligned rectangle in canvas units (x right, y up): its lower-left corner and its size.
#pragma once

#include "engine/core/Vector.h"

#include <algorithm>

namespace ostrel
{

struct UiRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const UiRect&) const = default;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside, so neighbouring cells both take a touch on their shared edge; the
    // topmost one wins in hit tests.
    constexpr bool Contains(Vec2 point) const
    {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }

    static constexpr UiRect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

    // The overlap of two rectangles; an empty overlap has zero size (never a negative one).
    static constexpr UiRect Intersect(const UiRect& a, const UiRect& b)
    {
        const float left = std::max(a.x, b.x);
        const float bottom = std::max(a.y, b.y);
        const float right = std::max(left, std::min(a.x + a.width, b.x + b.width));
        const float top = std::max(bottom, std::min(a.y + a.height, b.y + b.height));
        return {left, bottom, right - left, top - bottom};
    }
};

// Where content sits inside a box: shared by texts and layout groups.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as shares of a box: x 0 (left) to 1 (right), y 0 (bottom) to 1 (top).
constexpr Vec2 AnchorShare(TextAnchor anchor)
{
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

// Four edge widths of a box (sprite borders, paddings), in canvas units.
struct UiEdges
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool operator==(const UiEdges&) const = default;
};

} // namespace ostrel
