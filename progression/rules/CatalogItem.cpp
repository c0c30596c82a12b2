#include "progression/rules/CatalogItem.h"

#include "progression/rules/CatalogNames.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace ostrel
{

namespace
{

using Type = CatalogItem::Type;

constexpr auto kTypes = JsonEnumNamesFrom<Type::None, Type::Key>(
    {"None", "Weapon", "Head", "Body", "Feet", "Ring", "Artifact", "Key"});

std::int32_t FloorToInt(float value)
{
    value = std::floor(value);
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

} // namespace

std::optional<CatalogItem::Type> CatalogItem::TypeFromName(std::string_view name)
{
    return kTypes.Find(name);
}

void CatalogItem::ReadCustomData(const CatalogJson::Json& object, std::string_view where,
                                 CatalogReport& report)
{
    CatalogJson::Reader in(object, std::string(where), report, CatalogJson::kOptions);
    in.Read("id", id);
    in.Read("catalogVersion", catalogVersion);
    in.Read("priceCurrency", priceCurrency);
    in.Read("price", price);
    in.Read("name", name);
    in.Read("description", description);
    in.ReadEnum("rarity", rarity, CatalogNames::kRarities);
    in.ReadEnum("itemType", itemType, kTypes);
    in.ReadEnum("itemClass", itemClass, CatalogNames::kClasses);
    in.Read("baseHealth", baseHealth);
    in.Read("baseAttackDamage", baseAttackDamage);
    in.Read("baseAbilityPower", baseAbilityPower);
    in.Read("baseArmor", baseArmor);
    in.Read("baseMagicResistance", baseMagicResistance);
    in.Read("energy", energy);
    in.Read("attackSpeed", attackSpeed);
    in.Read("criticalChance", criticalChance);
    in.Read("criticalMultiplier", criticalMultiplier);
    in.Read("armorPenetration", armorPenetration);
    in.Read("magicPenetration", magicPenetration);
    in.Read("lifesteal", lifesteal);
    in.Read("dodgeChance", dodgeChance);
    in.Read("tenacity", tenacity);
    in.Read("moveSpeed", movementSpeed);
    in.Read("movementSpeed", movementSpeed);

    const CatalogJson::Json* found = in.Member("odds");
    if (!found)
        return;
    CatalogJson::Reader chances(*found, in.Path("odds"), report, CatalogJson::kOptions);
    chances.Read("common", odds.common);
    chances.Read("uncommon", odds.uncommon);
    chances.Read("rare", odds.rare);
    chances.Read("epic", odds.epic);
    chances.Read("legendary", odds.legendary);
    chances.Read("mythic", odds.mythic);
}

CatalogItem operator*(const CatalogItem& item, int level)
{
    const float l = static_cast<float>(level);
    CatalogItem scaled;
    scaled.rarity = item.rarity;
    scaled.itemType = item.itemType;
    scaled.baseHealth = FloorToInt((l * 0.25f + 1.0f) * static_cast<float>(item.baseHealth));
    scaled.baseAttackDamage = FloorToInt((l * 0.2f + 1.0f) * static_cast<float>(item.baseAttackDamage));
    scaled.baseAbilityPower = FloorToInt((l * 0.15f + 1.0f) * static_cast<float>(item.baseAbilityPower));
    scaled.baseArmor = (l * 0.2f + 1.0f) * item.baseArmor;
    scaled.baseMagicResistance = (l * 0.2f + 1.0f) * item.baseMagicResistance;
    scaled.energy = FloorToInt((l * 0.0f + 1.0f) * static_cast<float>(item.energy));
    scaled.attackSpeed = (l * 0.1f + 1.0f) * item.attackSpeed;
    scaled.criticalChance = FloorToInt((l * 0.05f + 1.0f) * static_cast<float>(item.criticalChance));
    scaled.criticalMultiplier = (l * 0.05f + 1.0f) * item.criticalMultiplier;
    scaled.armorPenetration = item.armorPenetration * 1.0f;
    scaled.magicPenetration = item.magicPenetration * 1.0f;
    scaled.lifesteal = item.lifesteal * 1.0f;
    scaled.dodgeChance = FloorToInt((l * 0.0f + 1.0f) * static_cast<float>(item.dodgeChance));
    scaled.tenacity = item.tenacity * 1.0f;
    scaled.movementSpeed = item.movementSpeed * 1.0f;
    return scaled;
}

CatalogItem& operator+=(CatalogItem& left, const CatalogItem& right)
{
    left.baseHealth = SaturatingAdd(left.baseHealth, right.baseHealth);
    left.baseAttackDamage = SaturatingAdd(left.baseAttackDamage, right.baseAttackDamage);
    left.baseAbilityPower = SaturatingAdd(left.baseAbilityPower, right.baseAbilityPower);
    left.baseArmor += right.baseArmor;
    left.baseMagicResistance += right.baseMagicResistance;
    left.energy = SaturatingAdd(left.energy, right.energy);
    left.attackSpeed += right.attackSpeed;
    left.criticalChance = SaturatingAdd(left.criticalChance, right.criticalChance);
    left.criticalMultiplier += right.criticalMultiplier;
    left.armorPenetration += right.armorPenetration;
    left.magicPenetration += right.magicPenetration;
    left.lifesteal += right.lifesteal;
    left.dodgeChance = SaturatingAdd(left.dodgeChance, right.dodgeChance);
    left.tenacity += right.tenacity;
    left.movementSpeed += right.movementSpeed;
    return left;
}

CatalogItem operator+(CatalogItem left, const CatalogItem& right)
{
    left += right;
    return left;
}

} // namespace ostrel
