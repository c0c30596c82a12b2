// Amounts that a screen predicts and the backend then grants or charges: the open-now price of a
// timed pack, the offline earnings, quest and shop card rewards, and the player level reached by
// an amount of experience. Both the game and the backend stand-in call these, so they agree.
#pragma once

#include "progression/rules/CatalogRecords.h"
#include "progression/rules/RewardInfo.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrel
{

class ServerAmounts
{
public:
    // Longest span of offline earnings, in seconds (12 hours).
    static constexpr int kMaxEarningSeconds = 43200;
    static constexpr int kExperiencePerHour = 5;

    // Price of opening a timed pack now: remaining x base / unlock time in whole numbers (0 when
    // the unlock time is 0 or less), raised to at least 1. Seconds; saturates at the int maximum.
    static int GetOpenNowPrice(std::int64_t remainingSeconds, int basePrice, int unlockTimeSeconds);

    // The title data's balancing of offline earnings.
    struct EarningSettings
    {
        int passiveEarningSC_base = 0;
        int passiveEarningSC_gain = 0;
        int passiveEarningHE_base = 0;
        int passiveEarningHE_gain = 0;
        int passiveEarning_stepInterval = 0;
    };

    // The account's earning state: UTC milliseconds of the last collection and the last level-up,
    // the stocks the server put aside, and the campaign world.
    struct EarningState
    {
        std::int64_t earningGetTime = 0;
        std::int64_t lastLvlUpTime = 0;
        double stockedXP = 0.0;
        double stockedSC = 0.0;
        double stockedHE = 0.0;
        double stockedHC = 0.0;
        int currentWorld = 0;
    };

    struct TimeEarning
    {
        // Seconds that earn at the current rates.
        float earningSeconds = 0.0f;
        int scPerHour = 0;
        int hePerHour = 0;
        int xp = 0;
        int sc = 0;
        int he = 0;
        int hc = 0;
    };

    // What a collection at `nowMs` (UTC milliseconds) pays: the time since the later of the last
    // collection and the last level-up, within 12 hours of the last collection, at the hourly rates
    // of the world step, plus the stocks; each amount truncated toward zero and saturating.
    static TimeEarning GetTimeEarning(const EarningSettings& settings, const EarningState& state,
                                      std::int64_t nowMs);
    // Whether a collection pays anything: one of the four amounts above 0.
    static bool HasEarnings(const TimeEarning& earning);
    // Whole seconds since the last collection as the player is shown them: 0 to 12 hours (0 when
    // the clock is behind the collection).
    static std::int64_t GetShownEarningSeconds(std::int64_t earningGetTime, std::int64_t nowMs);

    // A quest row's rewards: "SC" = SCbase + SCscale x step, "HC", and the quest points "QP", in
    // that order; amounts of 0 or less are left out.
    static std::vector<RewardInfo> GetQuestRewards(const QuestReward& quest, int step);
    // Whether a quest row may be claimed: not yet claimed and its counter at its objective.
    static bool IsQuestClaimable(const QuestReward& quest, std::int64_t counter, bool claimed);
    // Whether milestone `index` may be claimed: the bar's points reach its cost and it is not among
    // the first `claimedCount` milestones, which are claimed.
    static bool IsMilestoneClaimable(const QuestProgressionReward& milestone, std::size_t index,
                                     int progression, std::int64_t claimedCount);
    // Quest points of the claimed rows (`claims[i]` for quest i; missing claims count as not claimed).
    static int GetQuestProgression(const std::vector<QuestReward>& quests, const std::vector<bool>& claims);

    // What a shop card grants, in the order its text shows: the item of `itemReward` (count part 2
    // or 1, "%0" replaced by `rarityWord`); else "HC" when above 0, else "HE" = HEbase + HEscale x
    // step when HEbase is above 0, else "SC" = SCbase + SCscale x step when SCbase is above 0.
    // Nothing when the card names no reward. Item rewards have type Item; callers tell heroes apart.
    static std::optional<RewardInfo> GetShopReward(const ShopRVReward& card, int step,
                                                   std::string_view rarityWord);
    static std::optional<RewardInfo> GetShopReward(const ShopFreeReward& card, int step,
                                                   std::string_view rarityWord);
    // Currency packs have no "HC" reward.
    static std::optional<RewardInfo> GetShopReward(const ShopCurrencyDefinition& pack, int step,
                                                   std::string_view rarityWord);

    struct PlayerLevel
    {
        int level = 1;
        // Experience gathered towards the next level, and that level's step.
        int experienceInLevel = 0;
        int stepCost = 35;
    };
    // Level reached from level 1 by `experience`: leaving level L costs 35 + 25 x (L - 1).
    // Experience of 0 or less is level 1 with nothing gathered.
    static PlayerLevel GetPlayerLevel(std::int64_t experience);
};

} // namespace ostrel
