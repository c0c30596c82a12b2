// Conversions the formulas share: float to int with the rounding each rule names, and
// 64-bit intermediates brought back into int range, so that odd balancing values saturate
// instead of overflowing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrel
{

// Clamps to the int range.
constexpr int SaturateToInt(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Truncates an already whole float into the int range; NaN gives 0.
inline int SaturateToInt(float wholeValue)
{
    if (std::isnan(wholeValue))
        return 0;
    if (wholeValue >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (wholeValue < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(wholeValue);
}

inline int FloorToInt(float value)
{
    return SaturateToInt(std::floor(value));
}

inline int CeilToInt(float value)
{
    return SaturateToInt(std::ceil(value));
}

// Nearest integer, halves to the even neighbour, whatever the floating-point rounding mode.
inline int RoundHalfEvenToInt(float value)
{
    float rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5f)
        rounded = 2.0f * std::round(value * 0.5f);
    return SaturateToInt(rounded);
}

} // namespace ostrel
