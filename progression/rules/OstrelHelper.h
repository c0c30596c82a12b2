// Progression formulas: hero level-up prices and level cap, displayed rarity and ascension
// price, item experience and scrap price, and the power figures of heroes, enemies and items.
// Pure numbers in, numbers out; the game and the backend stand-in both link it, so the price
// a screen shows is the price the server charges. Single precision, in the order written.
#pragma once

#include "progression/rules/ClassType.h"
#include "progression/rules/RarityType.h"

namespace ostrel
{

struct CatalogCharacter;
struct CatalogItem;
struct StatGrowth;

class OstrelHelper
{
public:
    // A hero's displayed rarity and the next ascension step. The asset registry's rarity row
    // of `rarity` is looked up by the caller, which knows the registry.
    struct RarityInfo
    {
        RarityType rarity = RarityType::Common;
        RarityType nextRarity = RarityType::Common;
        int ascensionBonus = 0;
        int nextAscensionBonus = 0;
        // Hero tokens the next ascension takes.
        int ascensionCost = 0;

        // Sort key of hero lists: bonus + rarity x 10.
        int GetVirtualRarity() const { return ascensionBonus + static_cast<int>(rarity) * 10; }
    };

    // An item's level and the experience bar shown towards the next one.
    struct ItemProgression
    {
        int level = 0;
        // 0 to 1.
        float progressionRatio = 0.0f;
        int xp = 0;
        int xpToNextLevel = 0;
    };

    // The title data's balancing of level-up prices.
    struct LevelUpCostSettings
    {
        int heroLevelUpCostSC_base = 0;
        int heroLevelUpCostSC_coeff = 0;
        int heroLevelUpCostHE_base = 0;
        float heroLevelUpCostHE_coeff = 0.0f;
    };

    // The price of one level-up, in "SC" and "HE".
    struct LevelUpCost
    {
        int sc = 0;
        int he = 0;

        bool operator==(const LevelUpCost&) const = default;
    };

    // What the equipped-item power reads of an item's catalog record taken at its level.
    struct ItemPowerStats
    {
        RarityType rarity = RarityType::Common;
        int baseHealth = 0;
        int baseAttackDamage = 0;
        int baseAbilityPower = 0;
        float baseArmor = 0.0f;
        float baseMagicResistance = 0.0f;
    };

    // Every level that is a multiple of this is a gate, which costs "HE" as well.
    static constexpr int kLevelGateInterval = 20;
    static constexpr int kMaxHeroLevel = 300;
    static constexpr int kMaxItemLevel = 9;
    // "HC" price of a hero's reset to level 1.
    static constexpr int kHeroResetPriceHC = 50;

    // "SC" price of raising a hero from `level` to `level` + 1:
    // floor(sqrt(float(level x base x coeff))). The product is taken in 64 bits; a negative
    // product costs 0 and a price beyond the int range saturates.
    static int GetLevelUpSCCost(int level, int heroLevelUpCostSC_base, int heroLevelUpCostSC_coeff);
    // "HE" price added at a gate: floor(float(level) x level x coeff + base), saturating.
    static int GetLevelUpHECost(int level, int heroLevelUpCostHE_base, float heroLevelUpCostHE_coeff);
    // The whole price of the level-up from `level`: "HE" only at a gate.
    static LevelUpCost GetLevelUpCost(int level, const LevelUpCostSettings& settings);
    // The price of every level-up from `fromLevel` up to `targetLevel` (the server's batched
    // level-up and the refund of a reset); nothing when the target is not above the start.
    // Only levels 1 to 299 are counted, as no hero levels up from anywhere else; sums saturate
    // at the int maximum.
    static LevelUpCost GetTotalLevelUpCost(int fromLevel, int targetLevel,
                                           const LevelUpCostSettings& settings);
    static bool IsGateLevel(int level) { return level % kLevelGateInterval == 0; }

    // Highest level reachable at this ascension: min(ascension + base, 15) x 20, base 8 for an
    // Epic hero, 6 for a Rare one and 4 for every other catalog rarity.
    static int GetHeroLevelCap(RarityType baseRarity, int ascensionLevel);
    // A level-up is offered below the cap and below the top level.
    static bool CanLevelUp(int level, RarityType baseRarity, int ascensionLevel);
    // At the cap but below the top level, only an ascension lets the hero grow.
    static bool NeedsAscension(int level, RarityType baseRarity, int ascensionLevel);

    // Displayed rarity of a hero of catalog rarity `baseRarity` at `ascensionLevel` (0 for a
    // hero not owned). With `useBaseRarity` only `rarity` (the catalog one) and the cost are set.
    static RarityInfo GetRarityInfo(RarityType baseRarity, int ascensionLevel, bool useBaseRarity);
    // True from the top of the rarity table on (Mythic +2): no further ascension exists.
    static bool IsAscensionMaxed(RarityType baseRarity, int ascensionLevel);
    // Hero tokens of the next ascension: ceil(1.5 ^ ascensionLevel), saturating.
    static int GetAscensionCost(int ascensionLevel);

    // The item screen's preview of a stat at an item level: level x 0.1 x stat.
    static float ComputeItemStatBonus(int itemLevel, float baseItemStat);
    // Experience factor of an item's catalog rarity (0 for a value outside the enum).
    static int GetItemXpBase(RarityType itemRarity);
    // Experience from item level `level` to `level` + 1: floor((level x 0.5 + 1) x factor).
    static int GetItemXpStep(int level, int factor);
    // Experience from level 0 to `level`; 0 when `level` <= 0; saturates at the int maximum.
    static int GetItemXpForLevel(int level, int factor);
    // Highest level whose GetItemXpForLevel is at most `xp`; 0 for `xp` <= 0, and 0 for a
    // factor of 0 or below, whose steps give no levels.
    static int GetLevelItem(int xp, int factor);
    // Level and bar of an item of `itemRarity` holding `itemXp`, with `expBonus` to be added
    // (the upgrade preview); the bar is full from the item level cap on.
    static ItemProgression GetItemProgression(RarityType itemRarity, int itemXp, int expBonus);
    // "SC" price of using an item up as upgrade material.
    static int GetItemDestroyCost(RarityType itemRarity);

    static float GetClassPowerMultiplier(ClassType classType);
    // An owned hero's power from its stats at its level and ascension (health, cumulative
    // power and defence of its catalog record) and the compiled power of its worn items.
    static float GetPlayerCharaPower(ClassType classType, int health, int cumulativePower,
                                     int cumulativeDefense, int compiledItemPowerForCharacter);
    // An enemy's power at `level`; the health term grows by one every 50 levels.
    static float GetEnemyCharaPower(ClassType classType, int level, int health, int cumulativePower,
                                    int cumulativeDefense);
    // The same from a hero's catalog record at its level and ascension.
    static float GetPlayerCharaPower(const CatalogCharacter& character, int level, int ascensionLevel,
                                     const StatGrowth& growth, int compiledItemPowerForCharacter);
    // The same from a hero's or enemy kind's catalog record.
    static float GetEnemyCharaPower(const CatalogCharacter& character, int level, int ascensionLevel,
                                    const StatGrowth& growth);
    // Equipped-item power, rounded halves to even.
    static int GetCompiledItemPower(const ItemPowerStats& stats);
    // The same for an item of the catalog at its item level (the record is scaled first).
    static int GetCompiledItemPower(const CatalogItem& catalogItem, int itemLevel);
    // The figure on item cards and of the auto-equip ranking.
    static float GetPlayerItemPower(RarityType itemRarity, int itemLevel);
};

} // namespace ostrel
