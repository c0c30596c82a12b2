#include "tests/services/backend/ServerFunctionFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class ServerFunctionCampaign : public ServerFunctionFixture
{
protected:
    Json Win()
    {
        StartBattle();
        return Run("completedLevel");
    }

    Json Open(const std::string& containerId, bool paying)
    {
        return Run("unlockContainer", {{"containerInstanceID", InstancesOf(containerId).at(0)},
                                       {"containerID", containerId},
                                       {"paying", paying}});
    }
};

TEST_F(ServerFunctionCampaign, EarningsPayTheTimeAwayAndStartOver)
{
    now += 3 * kHourMs;
    const Json result = Run("getTimeEarning", {{"multiplier", 1}});
    // World 0: 100 SC, 5 HE and 5 experience an hour.
    EXPECT_EQ(result["VirtualCurrency"]["SC"], 1300);
    EXPECT_EQ(result["VirtualCurrency"]["HE"], 115);
    const Json change = result["UserDataChange"];
    EXPECT_EQ(change["experience"], "15");
    EXPECT_EQ(change["earningGetTime"], std::to_string(now));
    EXPECT_EQ(change["stockedSC"], "0");
    EXPECT_EQ(Json::parse(change["questCounters"].get<std::string>())[3]["total"], 1);
    EXPECT_NE(Refusal("getTimeEarning", {{"multiplier", 1}}).find("no earnings"), std::string::npos);

    // Twenty hours away pay twelve; a video doubles everything.
    now += 20 * kHourMs;
    const Json doubled = Run("getTimeEarning", {{"multiplier", 2}});
    EXPECT_EQ(doubled["VirtualCurrency"]["SC"], 1300 + 2 * 1200);
    EXPECT_EQ(doubled["VirtualCurrency"]["HE"], 115 + 2 * 60);
    EXPECT_EQ(doubled["UserDataChange"]["experience"], "135");
    EXPECT_EQ(doubled["UserDataChange"]["playerLevel"], "3");
}

TEST_F(ServerFunctionCampaign, CompletedLevelPaysAndAdvancesThroughTheWorlds)
{
    const Json first = Win();
    EXPECT_EQ(first["VirtualCurrencyChanges"], (Json{{"SC", 100}}));
    EXPECT_EQ(first["UserDataChange"]["currentLevel"], "1");
    EXPECT_EQ(first["UserDataChange"]["experience"], "25");
    EXPECT_NE(Refusal("completedLevel").find("no battle"), std::string::npos);

    Win();
    const Json heroLevel = Win();
    ASSERT_EQ(heroLevel["NewCharactersResult"].size(), 1u);
    EXPECT_EQ(heroLevel["NewCharactersResult"][0]["CharacterType"], "Wei");
    EXPECT_EQ(heroLevel["NewCharactersResult"][0]["Data"]["lvl"], "1");
    EXPECT_EQ(heroLevel["GrantedItemInstances"][0]["ItemId"], "Wei");

    Win();
    now += kHourMs;
    // The world's last level pays HE and its item; the new world's rate starts after a stock.
    const Json lastOfWorld = Win();
    EXPECT_EQ(lastOfWorld["VirtualCurrencyChanges"], (Json{{"SC", 180}, {"HE", 18}}));
    EXPECT_EQ(lastOfWorld["GrantedItemInstances"][0]["ItemId"], "Sword_Rare");
    const Json change = lastOfWorld["UserDataChange"];
    EXPECT_EQ(change["currentWorld"], "1");
    EXPECT_EQ(change["currentLevel"], "0");
    EXPECT_EQ(change["stockedSC"], "100");
    EXPECT_EQ(change["lastLvlUpTime"], std::to_string(now));

    // An hour later: the stock plus an hour at world 1's rate of 120 SC.
    now += kHourMs;
    EXPECT_EQ(Run("getTimeEarning", {{"multiplier", 1}})["VirtualCurrency"]["SC"],
              1000 + 100 + 120 + 140 + 160 + 180 + 100 + 120);
}

TEST_F(ServerFunctionCampaign, TheLastLevelOfTheLastWorldIsReplayedNotPassed)
{
    Prepare({{"userData", {{"currentWorld", "1"}, {"currentLevel", "4"}}}});
    const Json last = Win();
    EXPECT_FALSE(last["UserDataChange"].contains("currentWorld"));
    EXPECT_EQ(UserData()["currentWorld"], "1");
    EXPECT_EQ(UserData()["currentLevel"], "4");
    EXPECT_EQ(last["VirtualCurrencyChanges"]["SC"], 100 + 20 * 9);

    Prepare({{"userData", {{"currentWorld", "2"}, {"currentLevel", "0"}}}});
    StartBattle();
    EXPECT_NE(Refusal("completedLevel").find("campaign is finished"), std::string::npos);
}

TEST_F(ServerFunctionCampaign, ALevelRewardIsDoubledOnceAndNeverItsHero)
{
    Win();
    const Json doubled = Run("doubleLevelReward");
    EXPECT_EQ(doubled["VirtualCurrencyChanges"], (Json{{"SC", 100}}));
    EXPECT_EQ(Balance("SC"), 1200);
    EXPECT_NE(Refusal("doubleLevelReward").find("no level reward"), std::string::npos);

    Win();
    Win();
    const std::int64_t weiTokens = Uses("Wei");
    const Json heroDouble = Run("doubleLevelReward");
    EXPECT_TRUE(heroDouble["NewCharactersResult"].empty());
    EXPECT_TRUE(heroDouble["GrantedItemInstances"].empty());
    EXPECT_EQ(Uses("Wei"), weiTokens);

    Win();
    Win();
    EXPECT_EQ(Run("doubleLevelReward")["GrantedItemInstances"][0]["ItemId"], "Sword_Rare");
}

TEST_F(ServerFunctionCampaign, TimedPacksOpenFreeWhenDueAndForTheirPriceBefore)
{
    const Json free = Open("CharacterContainerReward", false);
    std::int64_t tokens = 0;
    for (const Json& item : free["GrantedItemInstances"])
        tokens += item["UsesIncrementedBy"].get<std::int64_t>();
    EXPECT_EQ(tokens, 10);
    EXPECT_EQ(free["UserDataChange"]["lastHeroesPackOpenTime"], std::to_string(now));
    EXPECT_TRUE(InstancesOf("CharacterContainerReward").empty());

    Prepare({{"offers", {"Item:CharacterContainerReward:2"}}});
    EXPECT_NE(
        Refusal("unlockContainer", {{"containerInstanceID", InstancesOf("CharacterContainerReward").at(0)},
                                    {"containerID", "CharacterContainerReward"},
                                    {"paying", false}})
            .find("still locked"),
        std::string::npos);
    // 1800 of 14400 seconds left at a base of 150: 18 HC.
    now += 12'600'000;
    EXPECT_EQ(Open("CharacterContainerReward", true)["VirtualCurrency"]["HC"], 300 - 18);
    // Just opened: the whole wait costs the whole base.
    EXPECT_EQ(Open("CharacterContainerReward", true)["VirtualCurrency"]["HC"], 300 - 18 - 150);
    EXPECT_EQ(Uses("CharacterContainerReward"), 0);
}

TEST_F(ServerFunctionCampaign, ItemPacksNeedRoomInTheInventory)
{
    // The item pack itself counts, the account's hero pack does not: 948 helms + the pack stay
    // below 950.
    Prepare({{"offers", {"Item:ItemContainerReward:2", "Item:Helm_Rare:948"}}});
    const Json opened = Open("ItemContainerReward", false);
    EXPECT_EQ(opened["GrantedItemInstances"].size(), 3u);
    EXPECT_EQ(opened["VirtualCurrencyChanges"], (Json{{"SC", 100}}));
    now += 2 * kHourMs;
    EXPECT_NE(Refusal("unlockContainer", {{"containerInstanceID", InstancesOf("ItemContainerReward").at(0)},
                                          {"containerID", "ItemContainerReward"},
                                          {"paying", false}})
                  .find("inventory is full"),
              std::string::npos);
}

TEST_F(ServerFunctionCampaign, AVideoShortensAPacksWaitButNotPastItsOpening)
{
    Open("CharacterContainerReward", false);
    const std::int64_t opened = now;
    EXPECT_EQ(Run("reducePackOpeningTime", {{"packType", "Heroes"}})["UserDataChange"],
              (Json{{"lastHeroesPackOpenTime", std::to_string(opened - 1'800'000)}}));
    now += 12'000'000;
    EXPECT_EQ(
        Run("reducePackOpeningTime", {{"packType", "Heroes"}})["UserDataChange"]["lastHeroesPackOpenTime"],
        std::to_string(now - 14'400'000));
    EXPECT_NE(Refusal("reducePackOpeningTime", {{"packType", "Heroes"}}).find("not locked"),
              std::string::npos);
    EXPECT_NE(Refusal("reducePackOpeningTime", {{"packType", "Item"}}).find("not locked"), std::string::npos);
}

} // namespace
} // namespace ostrel::testing
