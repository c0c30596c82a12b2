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

constexpr std::array<std::pair<std::string_view, CatalogItem::Type>, 8> kTypes{{
    {"None", CatalogItem::Type::None},
    {"Weapon", CatalogItem::Type::Weapon},
    {"Head", CatalogItem::Type::Head},
    {"Body", CatalogItem::Type::Body},
    {"Feet", CatalogItem::Type::Feet},
    {"Ring", CatalogItem::Type::Ring},
    {"Artifact", CatalogItem::Type::Artifact},
    {"Key", CatalogItem::Type::Key},
}};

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

std::optional<int> RarityByName(std::string_view name)
{
    if (const auto rarity = CatalogNames::Rarity(name))
        return static_cast<int>(*rarity);
    return std::nullopt;
}

std::optional<int> ClassByName(std::string_view name)
{
    if (const auto classType = CatalogNames::Class(name))
        return static_cast<int>(*classType);
    return std::nullopt;
}

std::optional<int> TypeByName(std::string_view name)
{
    if (const auto type = CatalogItem::TypeFromName(name))
        return static_cast<int>(*type);
    return std::nullopt;
}

} // namespace

std::optional<CatalogItem::Type> CatalogItem::TypeFromName(std::string_view name)
{
    for (const auto& [text, type] : kTypes)
        if (text == name)
            return type;
    return std::nullopt;
}

void CatalogItem::ReadCustomData(const CatalogJson::Json& object, std::string_view where,
                                 CatalogReport& report)
{
    CatalogJson::Read(object, "id", id, where, report);
    CatalogJson::Read(object, "catalogVersion", catalogVersion, where, report);
    CatalogJson::Read(object, "priceCurrency", priceCurrency, where, report);
    CatalogJson::Read(object, "price", price, where, report);
    CatalogJson::Read(object, "name", name, where, report);
    CatalogJson::Read(object, "description", description, where, report);
    CatalogJson::ReadEnum(object, "rarity", rarity, 0, 5, &RarityByName, where, report);
    CatalogJson::ReadEnum(object, "itemType", itemType, -1, 6, &TypeByName, where, report);
    CatalogJson::ReadEnum(object, "itemClass", itemClass, -1, 6, &ClassByName, where, report);
    CatalogJson::Read(object, "baseHealth", baseHealth, where, report);
    CatalogJson::Read(object, "baseAttackDamage", baseAttackDamage, where, report);
    CatalogJson::Read(object, "baseAbilityPower", baseAbilityPower, where, report);
    CatalogJson::Read(object, "baseArmor", baseArmor, where, report);
    CatalogJson::Read(object, "baseMagicResistance", baseMagicResistance, where, report);
    CatalogJson::Read(object, "energy", energy, where, report);
    CatalogJson::Read(object, "attackSpeed", attackSpeed, where, report);
    CatalogJson::Read(object, "criticalChance", criticalChance, where, report);
    CatalogJson::Read(object, "criticalMultiplier", criticalMultiplier, where, report);
    CatalogJson::Read(object, "armorPenetration", armorPenetration, where, report);
    CatalogJson::Read(object, "magicPenetration", magicPenetration, where, report);
    CatalogJson::Read(object, "lifesteal", lifesteal, where, report);
    CatalogJson::Read(object, "dodgeChance", dodgeChance, where, report);
    CatalogJson::Read(object, "tenacity", tenacity, where, report);
    CatalogJson::Read(object, "moveSpeed", movementSpeed, where, report);
    CatalogJson::Read(object, "movementSpeed", movementSpeed, where, report);

    const auto found = object.find("odds");
    if (found == object.end())
        return;
    if (!found->is_object())
    {
        report.Error(std::string(where) + ": \"odds\" is not an object");
        return;
    }
    const std::string oddsWhere = std::string(where) + " odds";
    CatalogJson::Read(*found, "common", odds.common, oddsWhere, report);
    CatalogJson::Read(*found, "uncommon", odds.uncommon, oddsWhere, report);
    CatalogJson::Read(*found, "rare", odds.rare, oddsWhere, report);
    CatalogJson::Read(*found, "epic", odds.epic, oddsWhere, report);
    CatalogJson::Read(*found, "legendary", odds.legendary, oddsWhere, report);
    CatalogJson::Read(*found, "mythic", odds.mythic, oddsWhere, report);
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
