#include "combat/SpellInfo.h"

namespace ostrel
{

bool ScalingInfo::UsesTarget() const
{
    return ratio == Ratio::TargetArmor || ratio == Ratio::TargetHp || ratio == Ratio::TargetCurrentHp;
}

} // namespace ostrel
