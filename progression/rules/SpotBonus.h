// The bonus a formation-grid ally spot carries; level records store it as its integer value.
// The grid's own `GridSpot::SpotBonus` is this type.
#pragma once

#include <cstdint>

namespace ostrel
{

enum class SpotBonus : std::int32_t
{
    None = 0,
    ATK = 1,
    DEF = 2,
    CRIT = 3,
    ENERGY = 4,
};

} // namespace ostrel
