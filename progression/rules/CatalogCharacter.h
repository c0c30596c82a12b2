// A hero's or enemy kind's catalog record: base stats from the backend's "Characters" catalog and
// the formulas that grow them with level and ascension.
#pragma once

#include "progression/rules/CatalogJson.h"
#include "progression/rules/CatalogReport.h"
#include "progression/rules/ClassType.h"
#include "progression/rules/RarityType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel
{

// The title data's growth numbers, as fractions (percent / 100).
struct StatGrowth
{
    float levelUpHpPercentage = 0.0f;
    float levelUpStatPercentage = 0.0f;
    float ascentionStatPercentage = 0.0f;
};

struct CatalogCharacter
{
    std::string id;
    std::string name;
    ClassType classType = ClassType::Warrior;
    RarityType rarity = RarityType::Common;
    std::int32_t baseHealth = 85;
    std::int32_t baseAbilityPower = 0;
    std::int32_t baseAttackDamage = 25;
    std::int32_t baseArmor = 0;
    std::int32_t baseMagicResistance = 0;
    std::int32_t energy = 130;
    float attackSpeed = 0.5f;
    float attackRange = 2.0f;
    std::int32_t criticalChance = 0;
    float criticalMultiplier = 1.5f;
    float unitSize = 1.0f;
    float moveSpeed = 1.0f;
    float hitboxRadius = 1.0f;
    float pathingRadius = 1.0f;
    float armorPenetration = 0.0f;
    float magicPenetration = 0.0f;
    float lifesteal = 0.0f;
    std::int32_t dodgeChance = 0;
    float tenacity = 0.0f;

    // Stats at a level (1 and up) and ascension (0 and up), in single precision in the order the
    // balancing sheet writes them, each rounded up. Results beyond the 32-bit range are clamped.
    std::int32_t GetHealth(int level, int ascensionLevel, const StatGrowth& growth) const;
    std::int32_t GetAttackDamage(int level, int ascensionLevel, const StatGrowth& growth) const;
    std::int32_t GetAbilityPower(int level, int ascensionLevel, const StatGrowth& growth) const;
    // Ten times the catalog number.
    std::int32_t GetArmor(int level, int ascensionLevel, const StatGrowth& growth) const;
    std::int32_t GetMagicResistance(int level, int ascensionLevel, const StatGrowth& growth) const;
    // Means of attack and ability power, and of armour and magic resistance, one level below the
    // level given (the power figures are built that way).
    std::int32_t GetCumulativePower(int level, int ascensionLevel, const StatGrowth& growth) const;
    std::int32_t GetCumulativeDefense(int level, int ascensionLevel, const StatGrowth& growth) const;

    // Overwrites the stat members present in custom data (members named as the fields above; id,
    // name, class and rarity come from the catalog entry and are not read). Members of the wrong
    // kind are refused into `report` and keep their value.
    void ReadCustomData(const CatalogJson::Json& object, std::string_view where, CatalogReport& report);
};

} // namespace ostrel
