#include "progression/rules/RewardRules.h"

#include "progression/rules/SafeNumbers.h"

#include <charconv>
#include <cstdint>

namespace ostrel
{

namespace
{

constexpr std::string_view kCharacterClass = "Character";

std::vector<std::string_view> SplitOffer(std::string_view offer)
{
    std::vector<std::string_view> parts;
    while (true)
    {
        const std::size_t colon = offer.find(':');
        parts.push_back(offer.substr(0, colon));
        if (colon == std::string_view::npos)
            return parts;
        offer.remove_prefix(colon + 1);
    }
}

std::optional<int> ParseCount(std::string_view text)
{
    int count = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, count);
    if (text.empty() || error != std::errc() || next != end || count < 0)
        return std::nullopt;
    return count;
}

RewardInfo ToReward(const GrantedItemInstance& instance)
{
    RewardInfo reward;
    reward.rewardType = instance.itemClass == kCharacterClass ? RewardType::Character : RewardType::Item;
    reward.count = instance.usesIncrementedBy.value_or(0);
    reward.id = instance.itemId;
    return reward;
}

void AppendCurrencies(const std::vector<CurrencyChange>& currencyChanges, std::vector<RewardInfo>& rewards)
{
    for (const CurrencyChange& change : currencyChanges)
        if (change.amount > 0)
            rewards.push_back({RewardType::Currency, change.amount, change.code});
}

} // namespace

int RewardRules::GlobalLevelIndex(int currentWorld, int currentLevel)
{
    return SaturateToInt(static_cast<std::int64_t>(currentWorld) * kLevelsPerWorld + currentLevel);
}

std::string_view RewardRules::GetRewardRarityWord(int globalLevelIndex)
{
    if (globalLevelIndex <= 60)
        return "Rare";
    if (globalLevelIndex <= 150)
        return "Epic";
    if (globalLevelIndex <= 250)
        return "Legendary";
    return "Mythic";
}

std::string RewardRules::ReplaceRarityPlaceholder(std::string_view id, std::string_view rarityWord)
{
    std::string result;
    result.reserve(id.size());
    while (true)
    {
        const std::size_t at = id.find(kRarityPlaceholder);
        result.append(id.substr(0, at));
        if (at == std::string_view::npos)
            return result;
        result.append(rarityWord);
        id.remove_prefix(at + kRarityPlaceholder.size());
    }
}

int RewardRules::GetRewardStep(int globalLevelIndex, int questReward_stepInterval)
{
    if (questReward_stepInterval == 0)
        return 0;
    // In 64 bits: the smallest int divided by -1 does not fit.
    return SaturateToInt(static_cast<std::int64_t>(globalLevelIndex) / questReward_stepInterval);
}

int RewardRules::GetScaledAmount(int base, int scale, int step)
{
    return SaturateToInt(static_cast<std::int64_t>(base) + static_cast<std::int64_t>(scale) * step);
}

std::optional<RewardInfo> RewardRules::ParseOfferString(std::string_view offer, const IdLookup& isHeroId,
                                                        std::string_view rarityWord)
{
    const std::vector<std::string_view> parts = SplitOffer(offer);
    if (parts.size() < 2 || parts[1].empty())
        return std::nullopt;
    RewardInfo reward;
    reward.count = 1;
    if (parts.size() > 2)
    {
        const std::optional<int> count = ParseCount(parts[2]);
        if (!count)
            return std::nullopt;
        reward.count = *count;
    }
    reward.rewardType = isHeroId && isHeroId(parts[1]) ? RewardType::Character : RewardType::Item;
    reward.id = ReplaceRarityPlaceholder(parts[1], rarityWord);
    return reward;
}

std::optional<std::string> RewardRules::ReadOfferItemId(std::string_view offer, std::string_view rarityWord)
{
    const std::vector<std::string_view> parts = SplitOffer(offer);
    if (parts.size() < 2 || parts[1].empty())
        return std::nullopt;
    return ReplaceRarityPlaceholder(parts[1], rarityWord);
}

std::vector<RewardInfo> RewardRules::BuildRewardInfos(const std::vector<GrantedItemInstance>& grantedItems,
                                                      const std::vector<CurrencyChange>& currencyChanges)
{
    std::vector<RewardInfo> rewards;
    rewards.reserve(grantedItems.size() + currencyChanges.size());
    for (const GrantedItemInstance& instance : grantedItems)
        rewards.push_back(ToReward(instance));
    AppendCurrencies(currencyChanges, rewards);
    return rewards;
}

std::vector<RewardInfo> RewardRules::BuildRewardInfos(const std::vector<GrantedItemInstance>& grantedItems,
                                                      const std::vector<CurrencyChange>& currencyChanges,
                                                      const IdLookup& isListed)
{
    std::vector<RewardInfo> rewards;
    for (const GrantedItemInstance& instance : grantedItems)
        if (isListed && isListed(instance.itemId))
            rewards.push_back(ToReward(instance));
    AppendCurrencies(currencyChanges, rewards);
    return rewards;
}

} // namespace ostrel
