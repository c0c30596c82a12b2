#include "combat/HpData.h"

#include "combat/ASensibleEntity.h"
#include "framework/MathHelper.h"

#include <cmath>
#include <limits>
#include <vector>

namespace ostrel
{

void HpData::SetAverageAndMedianHp(const EntityList& entities)
{
    std::vector<float> hitPoints;
    for (const Ref<ASensibleEntity>& entity : entities)
        if (entity)
            hitPoints.push_back(entity->CurrentHp());
    if (hitPoints.empty())
    {
        averageHp = 0.0f;
        medianHp = 0.0f;
        return;
    }
    averageHp = totalHp / static_cast<float>(hitPoints.size());
    medianHp = MathHelper::GetMedian(hitPoints);
}

std::int32_t HpData::FindHpNotchValue(float referenceHp, float notchCount)
{
    if (!(notchCount > 0.0f) || !std::isfinite(referenceHp))
        return 0;
    const float notch = std::ceil(referenceHp / notchCount);
    if (notch >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return notch <= 0.0f ? 0 : static_cast<std::int32_t>(notch);
}

} // namespace ostrel
