#include "progression/rules/CatalogCharacter.h"

#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

std::int32_t ClampToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

float Grown(float perLevel, int level, float perAscension, int ascensionLevel, std::int32_t base)
{
    return ((perLevel * static_cast<float>(std::int64_t{level} - 1) + 1.0f) * static_cast<float>(base)) *
           (perAscension * static_cast<float>(ascensionLevel) + 1.0f);
}

// The level one below, without running past the int range.
int LevelBelow(int level)
{
    return level == std::numeric_limits<int>::min() ? level : level - 1;
}

} // namespace

std::int32_t CatalogCharacter::GetHealth(int level, int ascensionLevel, const StatGrowth& growth) const
{
    return ClampToInt(std::ceil(Grown(growth.levelUpHpPercentage, level, growth.ascentionStatPercentage,
                                      ascensionLevel, baseHealth)));
}

std::int32_t CatalogCharacter::GetAttackDamage(int level, int ascensionLevel, const StatGrowth& growth) const
{
    return ClampToInt(std::ceil(Grown(growth.levelUpStatPercentage, level, growth.ascentionStatPercentage,
                                      ascensionLevel, baseAttackDamage)));
}

std::int32_t CatalogCharacter::GetAbilityPower(int level, int ascensionLevel, const StatGrowth& growth) const
{
    return ClampToInt(std::ceil(Grown(growth.levelUpStatPercentage, level, growth.ascentionStatPercentage,
                                      ascensionLevel, baseAbilityPower)));
}

std::int32_t CatalogCharacter::GetArmor(int level, int ascensionLevel, const StatGrowth& growth) const
{
    return ClampToInt(std::ceil(Grown(growth.levelUpStatPercentage, level, growth.ascentionStatPercentage,
                                      ascensionLevel, baseArmor) *
                                10.0f));
}

std::int32_t CatalogCharacter::GetMagicResistance(int level, int ascensionLevel,
                                                  const StatGrowth& growth) const
{
    return ClampToInt(std::ceil(Grown(growth.levelUpStatPercentage, level, growth.ascentionStatPercentage,
                                      ascensionLevel, baseMagicResistance) *
                                10.0f));
}

std::int32_t CatalogCharacter::GetCumulativePower(int level, int ascensionLevel,
                                                  const StatGrowth& growth) const
{
    // Summed in 64 bits: two clamped stats may not fit in 32.
    const std::int64_t sum = std::int64_t{GetAttackDamage(LevelBelow(level), ascensionLevel, growth)} +
                             GetAbilityPower(LevelBelow(level), ascensionLevel, growth);
    return static_cast<std::int32_t>(sum / 2);
}

std::int32_t CatalogCharacter::GetCumulativeDefense(int level, int ascensionLevel,
                                                    const StatGrowth& growth) const
{
    const std::int64_t sum = std::int64_t{GetArmor(LevelBelow(level), ascensionLevel, growth)} +
                             GetMagicResistance(LevelBelow(level), ascensionLevel, growth);
    return static_cast<std::int32_t>(sum / 2);
}

void CatalogCharacter::ReadCustomData(const CatalogJson::Json& object, std::string_view where,
                                      CatalogReport& report)
{
    CatalogJson::Read(object, "baseHealth", baseHealth, where, report);
    CatalogJson::Read(object, "baseAbilityPower", baseAbilityPower, where, report);
    CatalogJson::Read(object, "baseAttackDamage", baseAttackDamage, where, report);
    CatalogJson::Read(object, "baseArmor", baseArmor, where, report);
    CatalogJson::Read(object, "baseMagicResistance", baseMagicResistance, where, report);
    CatalogJson::Read(object, "energy", energy, where, report);
    CatalogJson::Read(object, "attackSpeed", attackSpeed, where, report);
    CatalogJson::Read(object, "attackRange", attackRange, where, report);
    CatalogJson::Read(object, "criticalChance", criticalChance, where, report);
    CatalogJson::Read(object, "criticalMultiplier", criticalMultiplier, where, report);
    CatalogJson::Read(object, "unitSize", unitSize, where, report);
    CatalogJson::Read(object, "moveSpeed", moveSpeed, where, report);
    CatalogJson::Read(object, "hitboxRadius", hitboxRadius, where, report);
    CatalogJson::Read(object, "pathingRadius", pathingRadius, where, report);
    CatalogJson::Read(object, "armorPenetration", armorPenetration, where, report);
    CatalogJson::Read(object, "magicPenetration", magicPenetration, where, report);
    CatalogJson::Read(object, "lifesteal", lifesteal, where, report);
    CatalogJson::Read(object, "dodgeChance", dodgeChance, where, report);
    CatalogJson::Read(object, "tenacity", tenacity, where, report);
}

} // namespace ostrel
