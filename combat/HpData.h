// Hit-point statistics of one fight, from which every hit-point bar draws its notches.
#pragma once

#include "combat/EffectRecords.h"

#include <cstdint>

namespace ostrel
{

struct HpData
{
    float totalHp = 0.0f;
    float averageHp = 0.0f;
    float medianHp = 0.0f;
    // A bar draws a notch every hpNotchValue hit points.
    std::int32_t hpNotchValue = 0;

    // Average and median of the entities' current hit points (empty references are skipped);
    // both stay 0 for an empty list.
    void SetAverageAndMedianHp(const EntityList& entities);
    // ceil(referenceHp / notchCount), 0 when notchCount is not above 0 and at most the 32-bit maximum.
    static std::int32_t FindHpNotchValue(float referenceHp, float notchCount);
};

} // namespace ostrel
