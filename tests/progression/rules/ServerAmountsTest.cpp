#include <gtest/gtest.h>

#include "progression/rules/ServerAmounts.h"

namespace ostrel
{
namespace
{

TEST(ServerAmounts, OpenNowPriceIsProportionalToTheWaitAndNeverZero)
{
    struct Case
    {
        std::int64_t remaining;
        int base;
        int unlockTime;
        int price;
    };
    const Case cases[] = {
        {1800, 100, 14400, 12}, // whole division
        {10, 100, 14400, 1},    // raised to 1
        {14400, 150, 14400, 150},
        {500, 100, 0, 1}, // no unlock time: nothing to divide by
        {std::int64_t{1} << 40, 2'000'000'000, 1, 2'147'483'647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerAmounts::GetOpenNowPrice(c.remaining, c.base, c.unlockTime), c.price)
            << c.remaining << " s of " << c.unlockTime;
}

TEST(ServerAmounts, TimeEarningFollowsTheCollectionWindow)
{
    const ServerAmounts::EarningSettings settings{100, 20, 5, 1, 5};
    constexpr std::int64_t kHour = 3'600'000;
    const std::int64_t collected = 1'000 * kHour;
    struct Case
    {
        const char* name;
        std::int64_t lastLevelUp;
        std::int64_t now;
        double stockedSC;
        float seconds;
        int xp;
        int sc;
        int he;
    };
    const Case cases[] = {
        {"away 3 hours", collected, collected + 3 * kHour, 0.0, 10800.0f, 15, 300, 15},
        {"away 20 hours stops at 12", collected, collected + 20 * kHour, 0.0, 43200.0f, 60, 1200, 60},
        {"level-up after 4 of 10 hours", collected + 4 * kHour, collected + 10 * kHour, 40.5, 21600.0f, 30,
         640, 30},
        {"level-up after 13 hours keeps only the stock", collected + 13 * kHour, collected + 14 * kHour, 40.5,
         0.0f, 0, 40, 0},
        {"clock behind the collection", collected, collected - kHour, 0.0, 0.0f, 0, 0, 0},
        {"level-up before the collection counts from the collection", collected - 5 * kHour,
         collected + 3 * kHour, 0.0, 10800.0f, 15, 300, 15},
    };
    for (const Case& c : cases)
    {
        ServerAmounts::EarningState state;
        state.earningGetTime = collected;
        state.lastLvlUpTime = c.lastLevelUp;
        state.stockedSC = c.stockedSC;
        const ServerAmounts::TimeEarning earning = ServerAmounts::GetTimeEarning(settings, state, c.now);
        EXPECT_EQ(earning.earningSeconds, c.seconds) << c.name;
        EXPECT_EQ(earning.xp, c.xp) << c.name;
        EXPECT_EQ(earning.sc, c.sc) << c.name;
        EXPECT_EQ(earning.he, c.he) << c.name;
        EXPECT_EQ(earning.scPerHour, 100) << c.name;
        EXPECT_EQ(ServerAmounts::HasEarnings(earning), c.xp > 0 || c.sc > 0) << c.name;
    }
    // The time away the player is shown: from the collection, never negative, at most 12 hours.
    EXPECT_EQ(ServerAmounts::GetShownEarningSeconds(collected, collected + kHour), 3600);
    EXPECT_EQ(ServerAmounts::GetShownEarningSeconds(collected, collected + 20 * kHour), 43200);
    EXPECT_EQ(ServerAmounts::GetShownEarningSeconds(collected, collected - kHour), 0);
}

TEST(ServerAmounts, EarningRatesGrowWithTheWorldStep)
{
    ServerAmounts::EarningState state;
    state.currentWorld = 11;
    state.stockedHC = 2.9;
    const ServerAmounts::TimeEarning earning =
        ServerAmounts::GetTimeEarning({100, 20, 5, 1, 5}, state, 3'600'000);
    EXPECT_EQ(earning.scPerHour, 140);
    EXPECT_EQ(earning.hePerHour, 7);
    EXPECT_EQ(earning.sc, 140);
    EXPECT_EQ(earning.hc, 2);
    EXPECT_EQ(ServerAmounts::GetTimeEarning({100, 20, 5, 1, 0}, state, 3'600'000).scPerHour, 100);
}

TEST(ServerAmounts, QuestRewardsAndProgression)
{
    QuestReward quest;
    quest.SCbase = 100;
    quest.SCscale = 50;
    quest.HC = 0;
    quest.QuestPoint = 10;
    const std::vector<RewardInfo> expected = {{RewardType::Currency, 200, "SC"},
                                              {RewardType::Currency, 10, "QP"}};
    EXPECT_EQ(ServerAmounts::GetQuestRewards(quest, 23 / 10), expected);

    QuestReward other = quest;
    other.QuestPoint = 25;
    EXPECT_EQ(ServerAmounts::GetQuestProgression({quest, other, quest}, {true, false, true}), 20);
    EXPECT_EQ(ServerAmounts::GetQuestProgression({quest, other}, {false, true, true}), 25);

    // A row is claimable once its counter reaches the objective (7 of 5 too) and until claimed; a
    // milestone once the bar reaches its cost and it is past the claimed ones.
    quest.objectiveCount = 5;
    EXPECT_FALSE(ServerAmounts::IsQuestClaimable(quest, 4, false));
    EXPECT_TRUE(ServerAmounts::IsQuestClaimable(quest, 7, false));
    EXPECT_FALSE(ServerAmounts::IsQuestClaimable(quest, 7, true));
    const QuestProgressionReward milestone{20, "Item:Sword%0:1", 0};
    EXPECT_FALSE(ServerAmounts::IsMilestoneClaimable(milestone, 1, 19, 1));
    EXPECT_TRUE(ServerAmounts::IsMilestoneClaimable(milestone, 1, 20, 1));
    EXPECT_FALSE(ServerAmounts::IsMilestoneClaimable(milestone, 1, 20, 2));
}

TEST(ServerAmounts, ShopCardsGrantWhatTheirTextShows)
{
    ShopRVReward card;
    card.SCbase = 500;
    card.SCscale = 100;
    card.HEbase = 20;
    card.HEscale = 5;
    EXPECT_EQ(ServerAmounts::GetShopReward(card, 2, "Rare"), (RewardInfo{RewardType::Currency, 30, "HE"}));
    card.HC = 7;
    EXPECT_EQ(ServerAmounts::GetShopReward(card, 2, "Rare"), (RewardInfo{RewardType::Currency, 7, "HC"}));
    card.itemReward = "Item:Sword_%0:2";
    EXPECT_EQ(ServerAmounts::GetShopReward(card, 2, "Epic"), (RewardInfo{RewardType::Item, 2, "Sword_Epic"}));

    ShopFreeReward free;
    EXPECT_EQ(ServerAmounts::GetShopReward(free, 0, "Rare"), std::nullopt);
    free.SCbase = 300;
    free.SCscale = 50;
    EXPECT_EQ(ServerAmounts::GetShopReward(free, 3, "Rare"), (RewardInfo{RewardType::Currency, 450, "SC"}));

    ShopCurrencyDefinition pack;
    pack.HEbase = 100;
    pack.HEscale = 20;
    EXPECT_EQ(ServerAmounts::GetShopReward(pack, 1, "Rare"), (RewardInfo{RewardType::Currency, 120, "HE"}));
    pack.itemReward = "Item:Ring_%0:5";
    EXPECT_EQ(ServerAmounts::GetShopReward(pack, 1, "Rare"), (RewardInfo{RewardType::Item, 1, "Ring_Rare"}));
}

TEST(ServerAmounts, PlayerLevelFromExperience)
{
    struct Case
    {
        std::int64_t experience;
        int level;
        int inLevel;
        int step;
    };
    const Case cases[] = {{0, 1, 0, 35}, {34, 1, 34, 35}, {35, 2, 0, 60}, {95, 3, 0, 85}, {-5, 1, 0, 35}};
    for (const Case& c : cases)
    {
        const ServerAmounts::PlayerLevel level = ServerAmounts::GetPlayerLevel(c.experience);
        EXPECT_EQ(level.level, c.level) << c.experience;
        EXPECT_EQ(level.experienceInLevel, c.inLevel) << c.experience;
        EXPECT_EQ(level.stepCost, c.step) << c.experience;
    }
    EXPECT_GT(ServerAmounts::GetPlayerLevel(INT64_MAX).level, 10'000);
}

} // namespace
} // namespace ostrel
