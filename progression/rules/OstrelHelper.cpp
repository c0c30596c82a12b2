#include "progression/rules/OstrelHelper.h"

#include "progression/rules/CatalogCharacter.h"
#include "progression/rules/CatalogItem.h"
#include "progression/rules/SafeNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrel
{

namespace
{

// Tables by rarity, Common to Mythic; the last entry answers any other value.
template <typename T>
T ByRarity(const std::array<T, 7>& table, RarityType rarity)
{
    const int index = static_cast<int>(rarity);
    return index >= 0 && index < 6 ? table[static_cast<std::size_t>(index)] : table[6];
}

constexpr std::array<int, 7> kItemXpFactor = {1, 2, 4, 8, 12, 16, 0};
constexpr std::array<int, 7> kItemDestroyCost = {50, 90, 160, 440, 1600, 3000, 0};
constexpr std::array<int, 7> kEquippedItemPowerFactor = {3, 4, 5, 7, 10, 15, 1};
constexpr std::array<float, 7> kItemPowerDisplayFactor = {1.0f, 2.4f, 7.2f, 11.3f, 28.9f, 54.6f, 1.0f};

constexpr int kCapAscensionSteps = 15;

struct RarityStep
{
    RarityType rarity;
    RarityType nextRarity;
    int ascensionBonus;
    int nextAscensionBonus;
};

// Indexed by ascension + 2 x rarity, from key 2. Legendary and Mythic take three steps, the
// lower rarities two; the last row (Mythic +2) is the top.
constexpr std::array<RarityStep, 12> kRaritySteps = {{
    {RarityType::Uncommon, RarityType::Uncommon, 0, 1},
    {RarityType::Uncommon, RarityType::Rare, 1, 0},
    {RarityType::Rare, RarityType::Rare, 0, 1},
    {RarityType::Rare, RarityType::Epic, 1, 0},
    {RarityType::Epic, RarityType::Epic, 0, 1},
    {RarityType::Epic, RarityType::Legendary, 1, 0},
    {RarityType::Legendary, RarityType::Legendary, 0, 1},
    {RarityType::Legendary, RarityType::Legendary, 1, 2},
    {RarityType::Legendary, RarityType::Mythic, 2, 0},
    {RarityType::Mythic, RarityType::Mythic, 0, 1},
    {RarityType::Mythic, RarityType::Mythic, 1, 2},
    {RarityType::Mythic, RarityType::Common, 2, 0},
}};
constexpr std::int64_t kFirstRarityKey = 2;

int CapBase(RarityType baseRarity)
{
    switch (baseRarity)
    {
    case RarityType::Epic:
        return 8;
    case RarityType::Rare:
        return 6;
    default:
        return 4;
    }
}

} // namespace

int OstrelHelper::GetLevelUpSCCost(int level, int heroLevelUpCostSC_base, int heroLevelUpCostSC_coeff)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(level),
                               static_cast<std::int64_t>(heroLevelUpCostSC_base), &product) ||
        __builtin_mul_overflow(product, static_cast<std::int64_t>(heroLevelUpCostSC_coeff), &product))
        return std::numeric_limits<int>::max();
    if (product <= 0)
        return 0;
    return FloorToInt(std::sqrt(static_cast<float>(product)));
}

int OstrelHelper::GetLevelUpHECost(int level, int heroLevelUpCostHE_base, float heroLevelUpCostHE_coeff)
{
    const float squared = static_cast<float>(level) * static_cast<float>(level);
    return FloorToInt(squared * heroLevelUpCostHE_coeff + static_cast<float>(heroLevelUpCostHE_base));
}

OstrelHelper::LevelUpCost OstrelHelper::GetLevelUpCost(int level, const LevelUpCostSettings& settings)
{
    LevelUpCost cost;
    cost.sc = GetLevelUpSCCost(level, settings.heroLevelUpCostSC_base, settings.heroLevelUpCostSC_coeff);
    if (IsGateLevel(level))
        cost.he = GetLevelUpHECost(level, settings.heroLevelUpCostHE_base, settings.heroLevelUpCostHE_coeff);
    return cost;
}

OstrelHelper::LevelUpCost OstrelHelper::GetTotalLevelUpCost(int fromLevel, int targetLevel,
                                                            const LevelUpCostSettings& settings)
{
    std::int64_t sc = 0;
    std::int64_t he = 0;
    const int last = std::min(targetLevel, kMaxHeroLevel);
    for (int level = std::max(fromLevel, 1); level < last; ++level)
    {
        const LevelUpCost cost = GetLevelUpCost(level, settings);
        sc = std::min<std::int64_t>(sc + cost.sc, std::numeric_limits<int>::max());
        he = std::min<std::int64_t>(he + cost.he, std::numeric_limits<int>::max());
    }
    return {SaturateToInt(sc), SaturateToInt(he)};
}

int OstrelHelper::GetHeroLevelCap(RarityType baseRarity, int ascensionLevel)
{
    const std::int64_t steps = std::min<std::int64_t>(
        static_cast<std::int64_t>(ascensionLevel) + CapBase(baseRarity), kCapAscensionSteps);
    return SaturateToInt(steps * kLevelGateInterval);
}

bool OstrelHelper::CanLevelUp(int level, RarityType baseRarity, int ascensionLevel)
{
    return level < GetHeroLevelCap(baseRarity, ascensionLevel) && level < kMaxHeroLevel;
}

bool OstrelHelper::NeedsAscension(int level, RarityType baseRarity, int ascensionLevel)
{
    return level >= GetHeroLevelCap(baseRarity, ascensionLevel) && level < kMaxHeroLevel;
}

OstrelHelper::RarityInfo OstrelHelper::GetRarityInfo(RarityType baseRarity, int ascensionLevel,
                                                     bool useBaseRarity)
{
    RarityInfo info;
    info.ascensionCost = GetAscensionCost(ascensionLevel);
    if (useBaseRarity)
    {
        info.rarity = baseRarity;
        return info;
    }
    const std::int64_t key =
        static_cast<std::int64_t>(ascensionLevel) + 2 * static_cast<std::int64_t>(baseRarity);
    const std::int64_t row = key - kFirstRarityKey;
    if (row >= 0 && row < static_cast<std::int64_t>(kRaritySteps.size()))
    {
        const RarityStep& step = kRaritySteps[static_cast<std::size_t>(row)];
        info.rarity = step.rarity;
        info.nextRarity = step.nextRarity;
        info.ascensionBonus = step.ascensionBonus;
        info.nextAscensionBonus = step.nextAscensionBonus;
    }
    return info;
}

bool OstrelHelper::IsAscensionMaxed(RarityType baseRarity, int ascensionLevel)
{
    const std::int64_t key =
        static_cast<std::int64_t>(ascensionLevel) + 2 * static_cast<std::int64_t>(baseRarity);
    return key >= kFirstRarityKey + static_cast<std::int64_t>(kRaritySteps.size()) - 1;
}

int OstrelHelper::GetAscensionCost(int ascensionLevel)
{
    return CeilToInt(std::pow(1.5f, static_cast<float>(ascensionLevel)));
}

float OstrelHelper::ComputeItemStatBonus(int itemLevel, float baseItemStat)
{
    return static_cast<float>(itemLevel) * 0.1f * baseItemStat;
}

int OstrelHelper::GetItemXpBase(RarityType itemRarity)
{
    return ByRarity(kItemXpFactor, itemRarity);
}

int OstrelHelper::GetItemXpStep(int level, int factor)
{
    return FloorToInt((static_cast<float>(level) * 0.5f + 1.0f) * static_cast<float>(factor));
}

int OstrelHelper::GetItemXpForLevel(int level, int factor)
{
    std::int64_t sum = 0;
    for (int i = 0; i < level && sum < std::numeric_limits<int>::max(); ++i)
    {
        const int step = GetItemXpStep(i, factor);
        // Steps never shrink, so a step of 0 or below means no experience is ever needed.
        if (step <= 0)
            break;
        sum += step;
    }
    return SaturateToInt(sum);
}

int OstrelHelper::GetLevelItem(int xp, int factor)
{
    int level = 0;
    std::int64_t sum = 0;
    while (true)
    {
        const int step = GetItemXpStep(level, factor);
        // Without this a factor of 0 would add nothing for ever.
        if (step <= 0)
            break;
        sum += step;
        if (sum <= xp)
            ++level;
        if (sum >= xp)
            break;
    }
    return level;
}

OstrelHelper::ItemProgression OstrelHelper::GetItemProgression(RarityType itemRarity, int itemXp,
                                                               int expBonus)
{
    const int factor = GetItemXpBase(itemRarity);
    const int total = SaturateToInt(static_cast<std::int64_t>(itemXp) + expBonus);
    ItemProgression progression;
    progression.level = GetLevelItem(total, factor);
    const int levelSum = GetItemXpForLevel(progression.level, factor);
    if ((expBonus > 0 && total == levelSum) || progression.level >= kMaxItemLevel)
    {
        progression.xp = GetItemXpStep(progression.level - 1, factor);
        progression.xpToNextLevel = progression.xp;
        progression.progressionRatio = 1.0f;
        return progression;
    }
    const int nextSum = GetItemXpForLevel(progression.level + 1, factor);
    progression.xp = SaturateToInt(static_cast<std::int64_t>(total) - levelSum);
    progression.xpToNextLevel = GetItemXpStep(progression.level, factor);
    if (nextSum != levelSum)
    {
        const float ratio = static_cast<float>(static_cast<std::int64_t>(total) - levelSum) /
                            static_cast<float>(static_cast<std::int64_t>(nextSum) - levelSum);
        progression.progressionRatio = std::clamp(ratio, 0.0f, 1.0f);
    }
    return progression;
}

int OstrelHelper::GetItemDestroyCost(RarityType itemRarity)
{
    return ByRarity(kItemDestroyCost, itemRarity);
}

float OstrelHelper::GetClassPowerMultiplier(ClassType classType)
{
    switch (classType)
    {
    case ClassType::Warrior:
        return 0.9f;
    case ClassType::Tank:
        return 0.8f;
    case ClassType::Ranger:
        return 1.16f;
    case ClassType::Assassin:
        return 1.0f;
    case ClassType::Mage:
        return 1.2f;
    case ClassType::Support:
        return 1.05f;
    case ClassType::Boss:
        return 8.0f;
    default:
        return 1.0f;
    }
}

float OstrelHelper::GetPlayerCharaPower(ClassType classType, int health, int cumulativePower,
                                        int cumulativeDefense, int compiledItemPowerForCharacter)
{
    const float stats = static_cast<float>(health) * 0.75f + static_cast<float>(cumulativePower) * 4.0f +
                        static_cast<float>(cumulativeDefense) * 4.0f;
    return stats * GetClassPowerMultiplier(classType) + static_cast<float>(compiledItemPowerForCharacter);
}

float OstrelHelper::GetEnemyCharaPower(ClassType classType, int level, int health, int cumulativePower,
                                       int cumulativeDefense)
{
    const std::int64_t healthTerm = static_cast<std::int64_t>(level / 50 + 1) * health;
    const float stats = static_cast<float>(healthTerm) * 0.75f + static_cast<float>(cumulativePower) * 10.0f +
                        static_cast<float>(cumulativeDefense) * 4.0f;
    return stats * GetClassPowerMultiplier(classType) * 1.5f;
}

float OstrelHelper::GetPlayerCharaPower(const CatalogCharacter& character, int level, int ascensionLevel,
                                        const StatGrowth& growth, int compiledItemPowerForCharacter)
{
    return GetPlayerCharaPower(character.classType, character.GetHealth(level, ascensionLevel, growth),
                               character.GetCumulativePower(level, ascensionLevel, growth),
                               character.GetCumulativeDefense(level, ascensionLevel, growth),
                               compiledItemPowerForCharacter);
}

float OstrelHelper::GetEnemyCharaPower(const CatalogCharacter& character, int level, int ascensionLevel,
                                       const StatGrowth& growth)
{
    return GetEnemyCharaPower(character.classType, level, character.GetHealth(level, ascensionLevel, growth),
                              character.GetCumulativePower(level, ascensionLevel, growth),
                              character.GetCumulativeDefense(level, ascensionLevel, growth));
}

int OstrelHelper::GetCompiledItemPower(const CatalogItem& catalogItem, int itemLevel)
{
    const CatalogItem scaled = catalogItem * itemLevel;
    return GetCompiledItemPower(ItemPowerStats{scaled.rarity, scaled.baseHealth, scaled.baseAttackDamage,
                                               scaled.baseAbilityPower, scaled.baseArmor,
                                               scaled.baseMagicResistance});
}

int OstrelHelper::GetCompiledItemPower(const ItemPowerStats& stats)
{
    const int defense = RoundHalfEvenToInt(stats.baseArmor + stats.baseMagicResistance);
    const float power =
        static_cast<float>(stats.baseHealth) * 0.2f +
        static_cast<float>(static_cast<std::int64_t>(stats.baseAttackDamage) + stats.baseAbilityPower) *
            2.0f +
        static_cast<float>(defense) * 2.0f;
    return RoundHalfEvenToInt(power * static_cast<float>(ByRarity(kEquippedItemPowerFactor, stats.rarity)));
}

float OstrelHelper::GetPlayerItemPower(RarityType itemRarity, int itemLevel)
{
    return ByRarity(kItemPowerDisplayFactor, itemRarity) * (static_cast<float>(itemLevel) * 12.4f + 117.0f);
}

} // namespace ostrel
