#include "combat/CombatMath.h"

#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t ClampWhole(float whole)
{
    if (std::isnan(whole))
        return 0;
    // 2^31 is exactly representable, so the comparisons below are exact in single precision.
    if (whole >= 2147483648.0f)
        return static_cast<std::int32_t>(kMax);
    if (whole <= -2147483648.0f)
        return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(whole);
}

std::int32_t Clamp64(std::int64_t value)
{
    if (value > kMax)
        return static_cast<std::int32_t>(kMax);
    if (value < kMin)
        return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t CombatMath::FloorToInt(float value)
{
    return ClampWhole(std::floor(value));
}

std::int32_t CombatMath::RoundHalfToEven(float value)
{
    // nearbyint follows the default rounding mode, which is to nearest with ties to even.
    return ClampWhole(std::nearbyint(value));
}

std::int32_t CombatMath::DivideOrZero(std::int32_t value, std::int32_t divisor)
{
    if (divisor == 0)
        return 0;
    return Clamp64(std::int64_t{value} / std::int64_t{divisor});
}

std::int32_t CombatMath::SaturatingAdd(std::int32_t a, std::int32_t b)
{
    return Clamp64(std::int64_t{a} + std::int64_t{b});
}

std::int32_t CombatMath::SaturatingSub(std::int32_t a, std::int32_t b)
{
    return Clamp64(std::int64_t{a} - std::int64_t{b});
}

Vec3 CombatMath::RotateAboutZ(Vec3 v, float degrees)
{
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Vec3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

} // namespace ostrel
