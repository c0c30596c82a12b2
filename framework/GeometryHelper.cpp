#include "framework/GeometryHelper.h"

#include <cmath>
#include <numbers>

namespace ostrel
{

Vec2 GeometryHelper::Rotate(Vec2 v, float theta)
{
    const float radians = theta * (std::numbers::pi_v<float> / 180.0f);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

} // namespace ostrel
