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
    CatalogJson::Reader in(object, std::string(where), report, CatalogJson::kOptions);
    in.Read("baseHealth", baseHealth);
    in.Read("baseAbilityPower", baseAbilityPower);
    in.Read("baseAttackDamage", baseAttackDamage);
    in.Read("baseArmor", baseArmor);
    in.Read("baseMagicResistance", baseMagicResistance);
    in.Read("energy", energy);
    in.Read("attackSpeed", attackSpeed);
    in.Read("attackRange", attackRange);
    in.Read("criticalChance", criticalChance);
    in.Read("criticalMultiplier", criticalMultiplier);
    in.Read("unitSize", unitSize);
    in.Read("moveSpeed", moveSpeed);
    in.Read("hitboxRadius", hitboxRadius);
    in.Read("pathingRadius", pathingRadius);
    in.Read("armorPenetration", armorPenetration);
    in.Read("magicPenetration", magicPenetration);
    in.Read("lifesteal", lifesteal);
    in.Read("dodgeChance", dodgeChance);
    in.Read("tenacity", tenacity);
}

} // namespace ostrel
