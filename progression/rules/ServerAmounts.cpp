#include "progression/rules/ServerAmounts.h"

#include "progression/rules/RewardRules.h"
#include "progression/rules/SafeNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

// Amounts of offline earnings are whole numbers taken toward zero, as the collection popup shows them.
int TruncateAmount(double amount)
{
    if (std::isnan(amount))
        return 0;
    return SaturateToInt(
        static_cast<std::int64_t>(std::clamp(std::trunc(amount), -2147483648.0, 2147483647.0)));
}

std::optional<RewardInfo> ItemReward(std::string_view itemReward, std::string_view rarityWord,
                                     std::optional<int> fixedCount)
{
    std::optional<RewardInfo> reward = RewardRules::ParseOfferString(itemReward, nullptr, rarityWord);
    if (!reward)
        return std::nullopt;
    if (fixedCount)
        reward->count = *fixedCount;
    if (reward->count <= 0)
        return std::nullopt;
    return reward;
}

std::optional<RewardInfo> CurrencyReward(int hc, int heBase, int heScale, int scBase, int scScale, int step)
{
    if (hc > 0)
        return RewardInfo{RewardType::Currency, hc, "HC"};
    if (heBase > 0)
        return RewardInfo{RewardType::Currency, RewardRules::GetScaledAmount(heBase, heScale, step), "HE"};
    if (scBase > 0)
        return RewardInfo{RewardType::Currency, RewardRules::GetScaledAmount(scBase, scScale, step), "SC"};
    return std::nullopt;
}

} // namespace

int ServerAmounts::GetOpenNowPrice(std::int64_t remainingSeconds, int basePrice, int unlockTimeSeconds)
{
    if (unlockTimeSeconds <= 0 || remainingSeconds <= 0 || basePrice <= 0)
        return 1;
    // 64 bits hold any product of a 32-bit base and a sensible remaining time; huge times saturate.
    const std::int64_t remaining = std::min<std::int64_t>(remainingSeconds, std::int64_t{1} << 31);
    return std::max(1, SaturateToInt(remaining * basePrice / unlockTimeSeconds));
}

ServerAmounts::TimeEarning ServerAmounts::GetTimeEarning(const EarningSettings& settings,
                                                         const EarningState& state, std::int64_t nowMs)
{
    TimeEarning earning;
    const std::int64_t beforeLevelUp =
        std::max<std::int64_t>(0, (state.lastLvlUpTime - state.earningGetTime) / 1000);
    const std::int64_t window = std::max<std::int64_t>(0, kMaxEarningSeconds - beforeLevelUp);
    const float collectSeconds =
        static_cast<float>(nowMs - std::max(state.lastLvlUpTime, state.earningGetTime)) / 1000.0f;
    earning.earningSeconds = std::max(0.0f, std::min(collectSeconds, static_cast<float>(window)));

    const int step = settings.passiveEarning_stepInterval > 0
                         ? std::max(0, state.currentWorld) / settings.passiveEarning_stepInterval
                         : 0;
    earning.scPerHour =
        RewardRules::GetScaledAmount(settings.passiveEarningSC_base, settings.passiveEarningSC_gain, step);
    earning.hePerHour =
        RewardRules::GetScaledAmount(settings.passiveEarningHE_base, settings.passiveEarningHE_gain, step);

    const double seconds = earning.earningSeconds;
    earning.xp = TruncateAmount(seconds * kExperiencePerHour / 3600.0 + state.stockedXP);
    earning.sc = TruncateAmount(state.stockedSC + earning.scPerHour / 3600.0 * seconds);
    earning.he = TruncateAmount(state.stockedHE + earning.hePerHour / 3600.0 * seconds);
    earning.hc = TruncateAmount(state.stockedHC);
    return earning;
}

bool ServerAmounts::HasEarnings(const TimeEarning& earning)
{
    return earning.xp > 0 || earning.sc > 0 || earning.he > 0 || earning.hc > 0;
}

std::int64_t ServerAmounts::GetShownEarningSeconds(std::int64_t earningGetTime, std::int64_t nowMs)
{
    return std::clamp<std::int64_t>(nowMs / 1000 - earningGetTime / 1000, 0, kMaxEarningSeconds);
}

bool ServerAmounts::IsQuestClaimable(const QuestReward& quest, std::int64_t counter, bool claimed)
{
    return !claimed && counter >= quest.objectiveCount;
}

bool ServerAmounts::IsMilestoneClaimable(const QuestProgressionReward& milestone, std::size_t index,
                                         int progression, std::int64_t claimedCount)
{
    return static_cast<std::int64_t>(index) >= claimedCount && progression >= milestone.cost;
}

std::vector<RewardInfo> ServerAmounts::GetQuestRewards(const QuestReward& quest, int step)
{
    std::vector<RewardInfo> rewards;
    const RewardInfo all[] = {
        {RewardType::Currency, RewardRules::GetScaledAmount(quest.SCbase, quest.SCscale, step), "SC"},
        {RewardType::Currency, quest.HC, "HC"},
        {RewardType::Currency, quest.QuestPoint, "QP"},
    };
    for (const RewardInfo& reward : all)
        if (reward.count > 0)
            rewards.push_back(reward);
    return rewards;
}

int ServerAmounts::GetQuestProgression(const std::vector<QuestReward>& quests,
                                       const std::vector<bool>& claims)
{
    std::int64_t points = 0;
    for (std::size_t i = 0; i < quests.size() && i < claims.size(); ++i)
        if (claims[i])
            points += quests[i].QuestPoint;
    return SaturateToInt(points);
}

std::optional<RewardInfo> ServerAmounts::GetShopReward(const ShopRVReward& card, int step,
                                                       std::string_view rarityWord)
{
    if (!card.itemReward.empty())
        return ItemReward(card.itemReward, rarityWord, std::nullopt);
    return CurrencyReward(card.HC, card.HEbase, card.HEscale, card.SCbase, card.SCscale, step);
}

std::optional<RewardInfo> ServerAmounts::GetShopReward(const ShopFreeReward& card, int step,
                                                       std::string_view rarityWord)
{
    if (!card.itemReward.empty())
        return ItemReward(card.itemReward, rarityWord, std::nullopt);
    return CurrencyReward(card.HC, card.HEbase, card.HEscale, card.SCbase, card.SCscale, step);
}

std::optional<RewardInfo> ServerAmounts::GetShopReward(const ShopCurrencyDefinition& pack, int step,
                                                       std::string_view rarityWord)
{
    // The pack's card shows "x1" for an item reward, whatever count the offer string holds.
    if (!pack.itemReward.empty())
        return ItemReward(pack.itemReward, rarityWord, 1);
    return CurrencyReward(0, pack.HEbase, pack.HEscale, pack.SCbase, pack.SCscale, step);
}

ServerAmounts::PlayerLevel ServerAmounts::GetPlayerLevel(std::int64_t experience)
{
    PlayerLevel result;
    // Experience is an int on the account; clamping keeps the walk short for any input.
    std::int64_t remaining =
        std::clamp<std::int64_t>(experience, 0, std::numeric_limits<std::int32_t>::max());
    std::int64_t step = 35;
    while (remaining >= step)
    {
        remaining -= step;
        ++result.level;
        step += 25;
    }
    result.experienceInLevel = SaturateToInt(remaining);
    result.stepCost = SaturateToInt(step);
    return result;
}

} // namespace ostrel
