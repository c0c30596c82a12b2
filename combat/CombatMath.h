// Number rules of a fight: every float-to-integer step goes through these, so an infinite or
// not-a-number value never reaches an undefined conversion, and a division by zero gives 0.
#pragma once

#include "engine/core/Vector.h"

#include <cstdint>

namespace ostrel
{

class CombatMath
{
public:
    // floor(value) as a 32-bit integer, clamped to the 32-bit range; NaN gives 0.
    static std::int32_t FloorToInt(float value);
    // Round to the nearest integer, halves to even, clamped like FloorToInt; NaN gives 0.
    static std::int32_t RoundHalfToEven(float value);
    // Integer division truncating toward zero; a divisor of 0 gives 0 (and INT32_MIN / -1, which
    // does not fit, gives INT32_MAX).
    static std::int32_t DivideOrZero(std::int32_t value, std::int32_t divisor);
    // a + b and a - b saturating at the 32-bit range.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
    static std::int32_t SaturatingSub(std::int32_t a, std::int32_t b);
    // `v` turned counter-clockwise about z by `degrees`; z is kept. Fights replay bit for bit, so
    // this one formula serves every turn a spell or a movement makes.
    static Vec3 RotateAboutZ(Vec3 v, float degrees);
};

} // namespace ostrel
