/*
 * Checks the arithmetic and the custom data reading of single CatalogCharacter and CatalogItem
 * records, without a catalog around them. Hero tests set base stats, pass level, ascension and a
 * shared growth value to the getters, and compare the rounded results. Item tests use the
 * operators that scale an item by its level and add two items together. For both kinds,
 * ReadCustomData takes JSON that has already been parsed, changes the members it can read and
 * reports those it refuses. Exact figures matter throughout, since a change in rounding or in
 * float precision alters them.
 */
#include "engine/json/JsonText.h"
#include "progression/rules/CatalogCharacter.h"
#include "progression/rules/CatalogItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ostrel
{
namespace
{

// 10 % per level, 15 % per ascension: the fractions title data gives for "10" and "15".
const StatGrowth kGrowth{10.0f / 100.0f, 10.0f / 100.0f, 15.0f / 100.0f};

// A stat is its base times (1 + growth x (level - 1)) times (1 + ascension growth x ascension),
// rounded up at the end. Health at level 10 and ascension 2 is 85 x 1.9 x 1.3 = 209.95, and level
// 1 without ascension gives the base itself.
TEST(CatalogCharacterTest, StatsFollowTheSingleprecisionFormulas)
{
    CatalogCharacter hero;
    hero.baseHealth = 85;
    hero.baseAttackDamage = 25;
    hero.baseAbilityPower = 10;
    hero.baseArmor = 5;
    hero.baseMagicResistance = 3;

    EXPECT_EQ(hero.GetHealth(1, 0, kGrowth), 85);
    EXPECT_EQ(hero.GetHealth(10, 2, kGrowth), 210); // 209.95 rounded up
    // 1 + 0.1 x 2 is a hair above 1.2 in single precision, so 30 becomes 31: the client and the
    // server must both compute it this way.
    EXPECT_EQ(hero.GetAttackDamage(3, 0, kGrowth), 31);
    EXPECT_EQ(hero.GetArmor(3, 0, kGrowth), 60); // ten times the catalog number
    hero.baseArmor = 3;
    // 3 x 10 x 2.9 x 1.3 = 113.1, so 114. The factor of ten is applied before rounding; rounding
    // 11.31 first would give 120.
    EXPECT_EQ(hero.GetArmor(20, 2, kGrowth), 114);
    EXPECT_EQ(hero.GetMagicResistance(1, 0, kGrowth), 30);
}

// The cumulative figures are the mean of two stats taken at level - 1.
TEST(CatalogCharacterTest, CumulativeFiguresUseTheLevelBelow)
{
    CatalogCharacter hero;
    hero.baseAttackDamage = 25;
    hero.baseAbilityPower = 10;
    hero.baseArmor = 2;
    hero.baseMagicResistance = 4;
    // Level 1 reads level 0: multiplier 1 - 0.1, so 22.5 -> 23 and 9 -> 9, mean 16.
    EXPECT_EQ(hero.GetCumulativePower(1, 0, kGrowth), 16);
    // Built from the getters, so it follows any change in growth. The division is on integers, so
    // an odd sum loses its half.
    EXPECT_EQ(hero.GetCumulativePower(5, 1, kGrowth),
              (hero.GetAttackDamage(4, 1, kGrowth) + hero.GetAbilityPower(4, 1, kGrowth)) / 2);
    EXPECT_EQ(hero.GetCumulativeDefense(5, 1, kGrowth),
              (hero.GetArmor(4, 1, kGrowth) + hero.GetMagicResistance(4, 1, kGrowth)) / 2);
}

TEST(CatalogCharacterTest, HugeStatsClampInsteadOfOverflowing)
{
    CatalogCharacter hero;
    hero.baseHealth = std::numeric_limits<std::int32_t>::max();
    hero.baseAttackDamage = std::numeric_limits<std::int32_t>::max();
    hero.baseAbilityPower = std::numeric_limits<std::int32_t>::max();
    // At level 300 and ascension 13 the multiplier is about 30.9 x 2.95 = 91, far beyond what 32
    // bits can hold for this base.
    EXPECT_EQ(hero.GetHealth(300, 13, kGrowth), std::numeric_limits<std::int32_t>::max());
    // Both stats are already at the maximum here, so adding them in 32 bits would overflow before
    // the halving.
    EXPECT_EQ(hero.GetCumulativePower(300, 13, kGrowth), std::numeric_limits<std::int32_t>::max());
}

// A number may be given as a number or as its text, but "lots" and true are refused member by
// member, without losing the good ones.
TEST(CatalogCharacterTest, CustomDataReadsNumbersAndNumberTextsAndRefusesTheRest)
{
    CatalogCharacter hero;
    CatalogReport report;
    const auto json = JsonText::Parse<CatalogJson::Json>(
        R"({"baseHealth":"120","attackSpeed":"0.8","energy":90,"attackRange":3.5,"criticalChance":"lots",)"
        R"("moveSpeed":true,"unknown":1})");
    ASSERT_TRUE(json);
    hero.ReadCustomData(*json, "character Kops", report);
    EXPECT_EQ(hero.baseHealth, 120);
    EXPECT_FLOAT_EQ(hero.attackSpeed, 0.8f);
    EXPECT_EQ(hero.energy, 90);
    EXPECT_FLOAT_EQ(hero.attackRange, 3.5f);
    EXPECT_EQ(hero.criticalChance, 0);     // refused, default kept
    EXPECT_FLOAT_EQ(hero.moveSpeed, 1.0f); // refused, default kept
    EXPECT_EQ(hero.baseAttackDamage, 25);  // absent, default kept
    // Two lines for the two refused members. The member called "unknown" is skipped without a
    // message.
    ASSERT_EQ(report.messages().size(), 2u);
    EXPECT_TRUE(report.Contains("\"criticalChance\""));
    EXPECT_TRUE(report.Contains("\"moveSpeed\""));
}

// Multiplying an item by a level returns a new, scaled item and leaves the original as it was, so
// every row can start from the same sword.
TEST(CatalogItemTest, ScalingByItemLevel)
{
    CatalogItem sword;
    sword.id = "Sword_Rare";
    sword.name = "Sword";
    sword.rarity = RarityType::Epic;
    sword.itemType = CatalogItem::Type::Ring;
    sword.itemClass = ClassType::Mage;
    sword.odds.rare = 40;
    sword.baseHealth = 100;
    sword.baseAttackDamage = 33;
    sword.baseAbilityPower = 20;
    sword.baseArmor = 2.5f;
    sword.energy = 7;
    sword.dodgeChance = 3;
    sword.criticalChance = 10;
    sword.attackSpeed = 0.5f;
    sword.lifesteal = 0.25f;

    struct Case
    {
        int level;
        int health, attack, ability, critical;
        float armor, attackSpeed;
    };
    // Per level, health grows by 25 %, attack and armor by 20 %, ability by 15 %, attack speed by
    // 10 % and critical chance by 5 % of the base. Integers are cut, not rounded: attack at level
    // 1 is 33 x 1.2 = 39.6 and gives 39. Level 0 returns the base values.
    const Case cases[] = {
        {0, 100, 33, 20, 10, 2.5f, 0.5f},
        {1, 125, 39, 23, 10, 3.0f, 0.55f},
        {5, 225, 66, 35, 12, 5.0f, 0.75f},
        {9, 325, 92, 47, 14, 7.0f, 0.95f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const CatalogItem scaled = sword * c.level;
        EXPECT_EQ(scaled.baseHealth, c.health);
        EXPECT_EQ(scaled.baseAttackDamage, c.attack);
        EXPECT_EQ(scaled.baseAbilityPower, c.ability);
        EXPECT_EQ(scaled.criticalChance, c.critical);
        EXPECT_FLOAT_EQ(scaled.baseArmor, c.armor);
        EXPECT_FLOAT_EQ(scaled.attackSpeed, c.attackSpeed);
        // Energy, dodge and lifesteal are copied at every level without growing.
        EXPECT_EQ(scaled.energy, 7);
        EXPECT_EQ(scaled.dodgeChance, 3);
        EXPECT_FLOAT_EQ(scaled.lifesteal, 0.25f);
        // Only rarity and type survive; the rest of the record starts empty.
        EXPECT_EQ(scaled.rarity, RarityType::Epic);
        EXPECT_EQ(scaled.itemType, CatalogItem::Type::Ring);
        // The sword is a Mage item, but the result has the default class. Code that needs the
        // class, id or name has to take them from the unscaled item.
        EXPECT_EQ(scaled.itemClass, ClassType::Warrior);
        EXPECT_TRUE(scaled.id.empty());
        EXPECT_TRUE(scaled.name.empty());
        EXPECT_EQ(scaled.odds.rare, 0);
    }
}

TEST(CatalogItemTest, SumAddsStatsButNotOddsAndSaturates)
{
    CatalogItem left;
    left.baseHealth = 10;
    left.baseArmor = 1.5f;
    left.movementSpeed = 0.1f;
    left.odds.epic = 5;
    CatalogItem right;
    right.baseHealth = 5;
    right.baseArmor = 2.0f;
    right.movementSpeed = 0.2f;
    right.tenacity = 0.3f;
    right.odds.epic = 50;

    const CatalogItem sum = left + right;
    EXPECT_EQ(sum.baseHealth, 15);
    EXPECT_FLOAT_EQ(sum.baseArmor, 3.5f);
    EXPECT_FLOAT_EQ(sum.movementSpeed, 0.3f);
    EXPECT_FLOAT_EQ(sum.tenacity, 0.3f);
    // The odds are those of the left operand, 5 and not 55, so swapping the operands changes the
    // result.
    EXPECT_EQ(sum.odds.epic, 5);

    left += right;
    EXPECT_EQ(left.baseHealth, 15);

    CatalogItem big;
    big.baseHealth = std::numeric_limits<std::int32_t>::max();
    // Adding an item to itself also covers the case where both operands are the same object. Twice
    // the maximum stays at the maximum and does not wrap to a negative number.
    big += big;
    EXPECT_EQ(big.baseHealth, std::numeric_limits<std::int32_t>::max());
}

// Enums are taken as a number (3 is Epic, -1 is All) or as a name ("Feet"), and "moveSpeed" fills
// the field called movementSpeed.
TEST(CatalogItemTest, CustomDataReadsOddsEnumsAndBothMovementNames)
{
    CatalogItem item;
    CatalogReport report;
    const auto json = JsonText::Parse<CatalogJson::Json>(
        R"({"rarity":3,"itemType":"Feet","itemClass":-1,"baseArmor":"1.5","moveSpeed":0.2,)"
        R"("odds":{"common":"50","rare":30,"mythic":1}})");
    ASSERT_TRUE(json);
    item.ReadCustomData(*json, "item Boots", report);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(item.rarity, RarityType::Epic);
    EXPECT_EQ(item.itemType, CatalogItem::Type::Feet);
    EXPECT_EQ(item.itemClass, ClassType::All);
    EXPECT_FLOAT_EQ(item.baseArmor, 1.5f);
    EXPECT_FLOAT_EQ(item.movementSpeed, 0.2f);
    EXPECT_EQ(item.odds.common, 50);
    EXPECT_EQ(item.odds.rare, 30);
    EXPECT_EQ(item.odds.mythic, 1);

    // A rarity outside the enum would make the item experience table run away; it is refused.
    const auto bad = JsonText::Parse<CatalogJson::Json>(R"({"rarity":9,"odds":[1,2]})");
    ASSERT_TRUE(bad);
    item.ReadCustomData(*bad, "item Boots", report);
    // The same item is read a second time, so Epic is the value from the first read: a refused
    // member keeps what was there and does not go back to the default.
    EXPECT_EQ(item.rarity, RarityType::Epic);
    EXPECT_TRUE(report.Contains("\"rarity\""));
    EXPECT_TRUE(report.Contains("\"odds\""));
}

} // namespace
} // namespace ostrel
