// An item's catalog record: equipment, vault pack or store item, with its stats, a pack's drop
// odds, and the scaling of equipment stats with the item level.
#pragma once

#include "progression/rules/CatalogJson.h"
#include "progression/rules/CatalogReport.h"
#include "progression/rules/ClassType.h"
#include "progression/rules/RarityType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{

struct CatalogItem
{
    // The equipment slots are 0 to 5; Key names no slot.
    enum class Type
    {
        None = -1,
        Weapon = 0,
        Head = 1,
        Body = 2,
        Feet = 3,
        Ring = 4,
        Artifact = 5,
        Key = 6,
    };

    // Percent chances of a pack's drop rarities.
    struct Odds
    {
        std::int32_t common = 0;
        std::int32_t uncommon = 0;
        std::int32_t rare = 0;
        std::int32_t epic = 0;
        std::int32_t legendary = 0;
        std::int32_t mythic = 0;
    };

    std::string id;
    std::string catalogVersion;
    std::string priceCurrency;
    std::uint32_t price = 0;
    std::string name;
    std::string description;
    RarityType rarity = RarityType::Common;
    Type itemType = Type::None;
    ClassType itemClass = ClassType::Warrior;
    std::int32_t baseHealth = 0;
    std::int32_t baseAttackDamage = 0;
    std::int32_t baseAbilityPower = 0;
    float baseArmor = 0.0f;
    float baseMagicResistance = 0.0f;
    std::int32_t energy = 0;
    float attackSpeed = 0.0f;
    std::int32_t criticalChance = 0;
    float criticalMultiplier = 0.0f;
    float armorPenetration = 0.0f;
    float magicPenetration = 0.0f;
    float lifesteal = 0.0f;
    std::int32_t dodgeChance = 0;
    float tenacity = 0.0f;
    float movementSpeed = 0.0f;
    Odds odds;

    // The item type a catalog tag names, exactly as written.
    [[nodiscard]] static std::optional<Type> TypeFromName(std::string_view name);

    // Overwrites the members present in custom data: every field above by its name (enums as
    // numbers or names), `odds` as a nested object, and "moveSpeed" as a second name of
    // `movementSpeed` (the balancing sheet's column name). Wrong kinds are refused into `report`.
    void ReadCustomData(const CatalogJson::Json& object, std::string_view where, CatalogReport& report);
};

// The stats of an item at an item level: only rarity and type are kept from the source, every
// other field starts empty (no id, name or odds; class Warrior). Sums saturate at the int range.
CatalogItem operator*(const CatalogItem& item, int level);

// Adds every stat of `right` (health through movement speed, not the odds) into `left`.
CatalogItem& operator+=(CatalogItem& left, const CatalogItem& right);
CatalogItem operator+(CatalogItem left, const CatalogItem& right);

} // namespace ostrel
