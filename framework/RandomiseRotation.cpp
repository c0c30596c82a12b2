#include "framework/RandomiseRotation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace ostrel
{

void RandomiseRotation::OnCreated()
{
    // Looks only: a stream of its own, so no fight stream ever moves.
    static Random s_random(0x7a11, 0x51de);
    const float degrees = s_random.Range(0.0f, 360.0f);
    GetTransform().localRotation = degrees >= 360.0f ? 0.0f : degrees;
}

} // namespace ostrel
