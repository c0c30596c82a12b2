#include "progression/rules/OstrelHelper.h"

#include "progression/rules/CatalogCharacter.h"
#include "progression/rules/CatalogItem.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace ostrel
{
namespace
{

using Helper = OstrelHelper;

TEST(OstrelHelperLevelUp, CostsAroundGatesAndAtTheTop)
{
    const Helper::LevelUpCostSettings settings{10, 10, 10, 0.05f};
    struct Case
    {
        int level;
        Helper::LevelUpCost cost;
    };
    const std::vector<Case> cases = {
        {1, {10, 0}},  {5, {22, 0}},   {19, {43, 0}}, {20, {44, 30}},     {21, {45, 0}},
        {39, {62, 0}}, {40, {63, 90}}, {41, {64, 0}}, {280, {167, 3930}}, {299, {172, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::GetLevelUpCost(c.level, settings), c.cost) << "level " << c.level;
}

TEST(OstrelHelperLevelUp, LargeBalancingDoesNotOverflow)
{
    // 300 x 10000 x 1000 is beyond 32 bits; the price is still the square root of the product.
    EXPECT_EQ(Helper::GetLevelUpSCCost(300, 10000, 1000), 54772);
    EXPECT_EQ(Helper::GetLevelUpSCCost(300, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(Helper::GetLevelUpSCCost(5, -10, 10), 0);
    EXPECT_EQ(Helper::GetLevelUpHECost(300, 0, 1e30f), INT_MAX);
}

TEST(OstrelHelperLevelUp, TotalOverSeveralLevelsCrossesOneGate)
{
    const Helper::LevelUpCostSettings settings{10, 10, 10, 0.05f};
    // Levels 19, 20 and 21: 43 + 44 + 45 "SC" and the gate's 30 "HE".
    EXPECT_EQ(Helper::GetTotalLevelUpCost(19, 22, settings), (Helper::LevelUpCost{132, 30}));
    EXPECT_EQ(Helper::GetTotalLevelUpCost(22, 22, settings), (Helper::LevelUpCost{0, 0}));
    EXPECT_EQ(Helper::GetTotalLevelUpCost(30, 10, settings), (Helper::LevelUpCost{0, 0}));
    EXPECT_EQ(Helper::GetTotalLevelUpCost(299, INT_MAX, settings), Helper::GetLevelUpCost(299, settings));
    EXPECT_EQ(Helper::GetTotalLevelUpCost(INT_MIN, 2, settings), Helper::GetLevelUpCost(1, settings));
    const Helper::LevelUpCostSettings huge{INT_MAX, INT_MAX, INT_MAX, 1.0f};
    EXPECT_EQ(Helper::GetTotalLevelUpCost(1, 300, huge), (Helper::LevelUpCost{INT_MAX, INT_MAX}));
}

TEST(OstrelHelperLevelUp, CapByRarityAndAscension)
{
    struct Case
    {
        RarityType rarity;
        int ascension;
        int cap;
    };
    const std::vector<Case> cases = {
        {RarityType::Common, 0, 80},     {RarityType::Uncommon, 0, 80},
        {RarityType::Rare, 0, 120},      {RarityType::Epic, 0, 160},
        {RarityType::Epic, 2, 200},      {RarityType::Epic, 7, 300},
        {RarityType::Uncommon, 11, 300}, {RarityType::Uncommon, 12, 300},
        {RarityType::Rare, 9, 300},      {RarityType::Legendary, 5, 180},
        {RarityType::Mythic, 0, 80},     {RarityType::Uncommon, INT_MAX, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::GetHeroLevelCap(c.rarity, c.ascension), c.cap)
            << static_cast<int>(c.rarity) << " +" << c.ascension;
}

TEST(OstrelHelperLevelUp, LevelUpOrAscensionAtTheCap)
{
    EXPECT_TRUE(Helper::CanLevelUp(199, RarityType::Epic, 2));
    EXPECT_FALSE(Helper::CanLevelUp(200, RarityType::Epic, 2));
    EXPECT_TRUE(Helper::NeedsAscension(200, RarityType::Epic, 2));
    EXPECT_FALSE(Helper::NeedsAscension(199, RarityType::Epic, 2));
    EXPECT_TRUE(Helper::CanLevelUp(299, RarityType::Uncommon, 11));
    EXPECT_FALSE(Helper::CanLevelUp(300, RarityType::Uncommon, 11));
    EXPECT_FALSE(Helper::NeedsAscension(300, RarityType::Uncommon, 11));
}

TEST(OstrelHelperRarity, DisplayedRarityByAscension)
{
    struct Case
    {
        RarityType base;
        int ascension;
        RarityType rarity;
        RarityType next;
        int bonus;
        int nextBonus;
    };
    using R = RarityType;
    const std::vector<Case> cases = {
        {R::Uncommon, 0, R::Uncommon, R::Uncommon, 0, 1},
        {R::Uncommon, 1, R::Uncommon, R::Rare, 1, 0},
        {R::Uncommon, 2, R::Rare, R::Rare, 0, 1},
        {R::Rare, 1, R::Rare, R::Epic, 1, 0},
        {R::Epic, 0, R::Epic, R::Epic, 0, 1},
        {R::Epic, 1, R::Epic, R::Legendary, 1, 0},
        {R::Legendary, 0, R::Legendary, R::Legendary, 0, 1},
        {R::Legendary, 1, R::Legendary, R::Legendary, 1, 2},
        {R::Legendary, 2, R::Legendary, R::Mythic, 2, 0},
        {R::Legendary, 3, R::Mythic, R::Mythic, 0, 1},
        {R::Legendary, 4, R::Mythic, R::Mythic, 1, 2},
        {R::Legendary, 5, R::Mythic, R::Common, 2, 0},
        // Outside the table: past the top, Common heroes, and a negative ascension.
        {R::Legendary, 6, R::Common, R::Common, 0, 0},
        {R::Common, 1, R::Common, R::Common, 0, 0},
        {R::Uncommon, -1, R::Common, R::Common, 0, 0},
        {R::Uncommon, INT_MAX, R::Common, R::Common, 0, 0},
    };
    for (const Case& c : cases)
    {
        const Helper::RarityInfo info = Helper::GetRarityInfo(c.base, c.ascension, false);
        EXPECT_EQ(info.rarity, c.rarity) << static_cast<int>(c.base) << " +" << c.ascension;
        EXPECT_EQ(info.nextRarity, c.next) << static_cast<int>(c.base) << " +" << c.ascension;
        EXPECT_EQ(info.ascensionBonus, c.bonus) << static_cast<int>(c.base) << " +" << c.ascension;
        EXPECT_EQ(info.nextAscensionBonus, c.nextBonus) << static_cast<int>(c.base) << " +" << c.ascension;
    }
}

TEST(OstrelHelperRarity, NotOwnedAndBaseRarity)
{
    const Helper::RarityInfo notOwned = Helper::GetRarityInfo(RarityType::Uncommon, 0, false);
    EXPECT_EQ(notOwned.rarity, RarityType::Uncommon);
    EXPECT_EQ(notOwned.ascensionBonus, 0);
    EXPECT_EQ(notOwned.ascensionCost, 1);

    const Helper::RarityInfo base = Helper::GetRarityInfo(RarityType::Epic, 3, true);
    EXPECT_EQ(base.rarity, RarityType::Epic);
    EXPECT_EQ(base.nextRarity, RarityType::Common);
    EXPECT_EQ(base.ascensionBonus, 0);
    EXPECT_EQ(base.nextAscensionBonus, 0);
    EXPECT_EQ(base.ascensionCost, 4);

    EXPECT_EQ(Helper::GetRarityInfo(RarityType::Legendary, 2, false).GetVirtualRarity(), 42);
}

TEST(OstrelHelperRarity, AscensionEndsAtMythicPlusTwo)
{
    EXPECT_FALSE(Helper::IsAscensionMaxed(RarityType::Legendary, 4));
    EXPECT_TRUE(Helper::IsAscensionMaxed(RarityType::Legendary, 5));
    EXPECT_FALSE(Helper::IsAscensionMaxed(RarityType::Uncommon, 10));
    EXPECT_TRUE(Helper::IsAscensionMaxed(RarityType::Uncommon, 11));
    EXPECT_TRUE(Helper::IsAscensionMaxed(RarityType::Uncommon, INT_MAX));
}

TEST(OstrelHelperRarity, AscensionCosts)
{
    const std::array<int, 14> costs = {1, 2, 3, 4, 6, 8, 12, 18, 26, 39, 58, 87, 130, 195};
    for (int a = 0; a < static_cast<int>(costs.size()); ++a)
        EXPECT_EQ(Helper::GetAscensionCost(a), costs[static_cast<std::size_t>(a)]) << "ascension " << a;
    EXPECT_EQ(Helper::GetAscensionCost(1000), INT_MAX);
}

// Cumulative experience of levels 0 to 9, by rarity Common to Mythic.
const std::array<std::array<int, 10>, 6> kCumulativeXp = {{
    {0, 1, 2, 4, 6, 9, 12, 16, 20, 25},
    {0, 2, 5, 9, 14, 20, 27, 35, 44, 54},
    {0, 4, 10, 18, 28, 40, 54, 70, 88, 108},
    {0, 8, 20, 36, 56, 80, 108, 140, 176, 216},
    {0, 12, 30, 54, 84, 120, 162, 210, 264, 324},
    {0, 16, 40, 72, 112, 160, 216, 280, 352, 432},
}};

TEST(OstrelHelperItems, ExperienceTablesAndLevelBoundaries)
{
    for (int r = 0; r < 6; ++r)
    {
        const int factor = Helper::GetItemXpBase(static_cast<RarityType>(r));
        const auto& sums = kCumulativeXp[static_cast<std::size_t>(r)];
        for (int level = 0; level < 10; ++level)
        {
            const int sum = sums[static_cast<std::size_t>(level)];
            EXPECT_EQ(Helper::GetItemXpForLevel(level, factor), sum)
                << "factor " << factor << " level " << level;
            EXPECT_EQ(Helper::GetLevelItem(sum, factor), level) << "factor " << factor << " xp " << sum;
            if (level > 0)
            {
                EXPECT_EQ(Helper::GetLevelItem(sum - 1, factor), level - 1)
                    << "factor " << factor << " xp " << sum;
            }
            if (level < 9)
            {
                const int below = sums[static_cast<std::size_t>(level) + 1] - 1;
                EXPECT_EQ(Helper::GetLevelItem(below, factor), level)
                    << "factor " << factor << " xp " << below;
            }
        }
    }
    EXPECT_EQ(Helper::GetItemXpForLevel(-3, 4), 0);
    EXPECT_EQ(Helper::GetLevelItem(-5, 4), 0);
}

TEST(OstrelHelperItems, ZeroFactorEndsAtLevelZero)
{
    const auto unknownRarity = static_cast<RarityType>(9);
    EXPECT_EQ(Helper::GetItemXpBase(unknownRarity), 0);
    EXPECT_EQ(Helper::GetLevelItem(50, 0), 0);
    EXPECT_EQ(Helper::GetItemXpForLevel(9, 0), 0);
    const Helper::ItemProgression progression = Helper::GetItemProgression(unknownRarity, 50, 0);
    EXPECT_EQ(progression.level, 0);
    EXPECT_EQ(progression.progressionRatio, 0.0f);
}

TEST(OstrelHelperItems, ProgressionBar)
{
    struct Case
    {
        int xp;
        int bonus;
        int level;
        int shownXp;
        int toNext;
        float ratio;
    };
    // A Common item: steps 1, 1, 2, 2, 3, 3, 4, 4, 5.
    const std::vector<Case> cases = {
        {4, 0, 3, 0, 2, 0.0f},       // exactly on a level without a bonus: the bar starts empty
        {2, 2, 3, 2, 2, 1.0f},       // a bonus landing exactly on a level shows that level full
        {5, 0, 3, 1, 2, 0.5f},       // half way to level 4
        {3, 2, 3, 1, 2, 0.5f},       // the bonus counts towards the bar
        {25, 0, 9, 5, 5, 1.0f},      // the item level cap is always full
        {1000, 0, 62, 31, 31, 1.0f}, // no cap on the level itself
    };
    for (const Case& c : cases)
    {
        const Helper::ItemProgression p = Helper::GetItemProgression(RarityType::Common, c.xp, c.bonus);
        EXPECT_EQ(p.level, c.level) << c.xp << " + " << c.bonus;
        EXPECT_EQ(p.xp, c.shownXp) << c.xp << " + " << c.bonus;
        EXPECT_EQ(p.xpToNextLevel, c.toNext) << c.xp << " + " << c.bonus;
        EXPECT_FLOAT_EQ(p.progressionRatio, c.ratio) << c.xp << " + " << c.bonus;
    }
    const Helper::ItemProgression overflowing =
        Helper::GetItemProgression(RarityType::Mythic, INT_MAX, INT_MAX);
    EXPECT_GE(overflowing.level, 9);
    EXPECT_EQ(overflowing.progressionRatio, 1.0f);
}

TEST(OstrelHelperItems, RarityTables)
{
    const std::array<int, 7> xpFactors = {1, 2, 4, 8, 12, 16, 0};
    const std::array<int, 7> scrapCosts = {50, 90, 160, 440, 1600, 3000, 0};
    for (int r = 0; r < 7; ++r)
    {
        // Index 6 stands for any value outside the enum; -1 must answer the same.
        const auto rarity = static_cast<RarityType>(r < 6 ? r : -1);
        EXPECT_EQ(Helper::GetItemXpBase(rarity), xpFactors[static_cast<std::size_t>(r)]) << r;
        EXPECT_EQ(Helper::GetItemDestroyCost(rarity), scrapCosts[static_cast<std::size_t>(r)]) << r;
    }
    EXPECT_FLOAT_EQ(Helper::ComputeItemStatBonus(5, 20.0f), 10.0f);
}

TEST(OstrelHelperPower, ClassMultipliers)
{
    struct Case
    {
        ClassType classType;
        float multiplier;
    };
    const std::vector<Case> cases = {
        {ClassType::Warrior, 0.9f},  {ClassType::Tank, 0.8f}, {ClassType::Ranger, 1.16f},
        {ClassType::Assassin, 1.0f}, {ClassType::Mage, 1.2f}, {ClassType::Support, 1.05f},
        {ClassType::Boss, 8.0f},     {ClassType::All, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::GetClassPowerMultiplier(c.classType), c.multiplier)
            << static_cast<int>(c.classType);
}

TEST(OstrelHelperPower, HeroAndEnemyPower)
{
    // (1000 x 0.75 + 50 x 4 + 20 x 4) x 1.2 + 30
    EXPECT_FLOAT_EQ(Helper::GetPlayerCharaPower(ClassType::Mage, 1000, 50, 20, 30), 1266.0f);
    // (75 + 10 x 10 + 5 x 4) x 0.9 x 1.5
    EXPECT_FLOAT_EQ(Helper::GetEnemyCharaPower(ClassType::Warrior, 1, 100, 10, 5), 263.25f);
    // The health term doubles from level 50 on.
    EXPECT_FLOAT_EQ(Helper::GetEnemyCharaPower(ClassType::Assassin, 49, 100, 0, 0), 112.5f);
    EXPECT_FLOAT_EQ(Helper::GetEnemyCharaPower(ClassType::Assassin, 50, 100, 0, 0), 225.0f);
    EXPECT_FLOAT_EQ(Helper::GetEnemyCharaPower(ClassType::Assassin, 100, 100, 0, 0), 337.5f);
}

TEST(OstrelHelperPower, CompiledItemPowerRoundsHalvesToEven)
{
    struct Case
    {
        Helper::ItemPowerStats stats;
        int power;
    };
    const std::vector<Case> cases = {
        // armour sum 2.5 gives 2: (10 x 0.2 + 2 x 2 + 2 x 2) x 3
        {{RarityType::Common, 10, 1, 1, 1.25f, 1.25f}, 30},
        // armour sum 3.5 gives 4
        {{RarityType::Common, 10, 1, 1, 1.75f, 1.75f}, 42},
        {{RarityType::Mythic, 100, 10, 0, 0.4f, 0.0f}, 600},
        // 1 x 0.2 x 3 = 0.6 rounds to 1
        {{RarityType::Common, 1, 0, 0, 0.0f, 0.0f}, 1},
        // any other rarity has factor 1: 7 x 0.2 = 1.4
        {{static_cast<RarityType>(8), 7, 0, 0, 0.0f, 0.0f}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::GetCompiledItemPower(c.stats), c.power) << "expected " << c.power;
}

TEST(OstrelHelperPower, FromCatalogRecords)
{
    // Without growth every stat is its base; the cumulative figures are means of two stats.
    CatalogCharacter hero;
    hero.classType = ClassType::Mage;
    hero.baseHealth = 100;
    hero.baseAttackDamage = 30;
    hero.baseAbilityPower = 10;
    hero.baseArmor = 2;
    const StatGrowth noGrowth;
    // (100 x 0.75 + 20 x 4 + 10 x 4) x 1.2 + 5
    EXPECT_FLOAT_EQ(Helper::GetPlayerCharaPower(hero, 10, 0, noGrowth, 5), 239.0f);
    hero.classType = ClassType::Warrior;
    // (2 x 100 x 0.75 + 20 x 10 + 10 x 4) x 0.9 x 1.5
    EXPECT_FLOAT_EQ(Helper::GetEnemyCharaPower(hero, 50, 0, noGrowth), 526.5f);

    CatalogItem item;
    item.baseHealth = 10;
    item.baseAttackDamage = 1;
    item.baseAbilityPower = 1;
    item.baseArmor = 1.25f;
    item.baseMagicResistance = 1.25f;
    EXPECT_EQ(Helper::GetCompiledItemPower(item, 0), 30);
    // At level 2: health 15, armour sum 3.5 rounds to 4: (3 + 4 + 8) x 3
    EXPECT_EQ(Helper::GetCompiledItemPower(item, 2), 45);
}

TEST(OstrelHelperPower, ItemCardPower)
{
    EXPECT_FLOAT_EQ(Helper::GetPlayerItemPower(RarityType::Common, 0), 117.0f);
    EXPECT_NEAR(Helper::GetPlayerItemPower(RarityType::Rare, 2), 7.2f * 141.8f, 1e-3f);
    EXPECT_NEAR(Helper::GetPlayerItemPower(RarityType::Mythic, 9), 12481.56f, 1e-2f);
}

} // namespace
} // namespace ostrel
