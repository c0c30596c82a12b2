#include "tests/services/backend/ServerFunctionFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class ServerFunctionFirstHour : public ServerFunctionFixture
{
protected:
    // The game's video wrapper counts every video granted for the watch-video quest.
    void WatchedVideo() { Run("increaseQuestCounter", {{"questIndex", 2}}); }
};

TEST_F(ServerFunctionFirstHour, ANewAccountsFirstHourEndsWhereTheRulesSay)
{
    Run("checkIn");
    for (int level = 0; level < 3; ++level)
    {
        StartBattle();
        Run("completedLevel");
    }
    ASSERT_FALSE(HeroId("Wei").empty());
    Run("increaseCharacterLevel",
        {{"characterID", HeroId("Theos")}, {"characterName", "Theos"}, {"targetLevel", 5}});
    Run("unlockContainer", {{"containerInstanceID", InstancesOf("CharacterContainerReward").at(0)},
                            {"containerID", "CharacterContainerReward"},
                            {"paying", false}});
    const std::string ascended = Uses("Theos") > Uses("Wei") ? "Theos" : "Wei";
    Run("increaseCharacterRank", {{"characterId", HeroId(ascended)}, {"characterName", ascended}});
    for (int video = 0; video < 2; ++video)
    {
        Run("increaseShopRVCounter", {{"index", 1}});
        WatchedVideo();
    }
    Run("reclaimQuestRewards", {{"questType", "daily"}});
    Run("reclaimQuestProgressionRewards", {{"questType", "daily"}});
    Run("unlockContainer", {{"containerInstanceID", InstancesOf("ItemContainerReward").at(0)},
                            {"containerID", "ItemContainerReward"},
                            {"paying", false}});
    const std::string shopSword = InstancesOf("Sword_Rare").at(0);
    std::string scrap;
    for (const Json& item : Inventory())
        if (item["ItemClass"] == "Equipment" && item["ItemInstanceId"] != shopSword && scrap.empty())
            scrap = item["ItemInstanceId"].get<std::string>();
    Run("upgradeItem", {{"itemID", shopSword}, {"itemsTodestroy", {scrap}}});
    now += kHourMs;
    Run("getTimeEarning", {{"multiplier", 1}});

    // SC: 1000 + levels won (100 + 120 + 140) - levels 1 to 5 (10 + 14 + 17 + 20) + quests at step 1
    // (150 + 150) + the item pack's 100 - one Rare item used up (160) + an hour away (100).
    EXPECT_EQ(Balance("SC"), 1000 + 360 - 61 + 300 + 100 - 160 + 100);
    // HC: quests (5 + 3) and milestones (10 + 20); HE: an hour away; QP: both quests.
    EXPECT_EQ(Balance("HC"), 300 + 8 + 30);
    EXPECT_EQ(Balance("HE"), 100 + 5);
    EXPECT_EQ(Balance("QP"), 30);

    const Json user = UserData();
    EXPECT_EQ(user["currentWorld"], "0");
    EXPECT_EQ(user["currentLevel"], "3");
    // 25 + 30 + 35 for the levels and 5 for the hour: exactly level 3 (35 + 60).
    EXPECT_EQ(user["experience"], "95");
    EXPECT_EQ(user["playerLevel"], "3");
    EXPECT_EQ(user["dailyQuestClaims"], "[true,true]");
    EXPECT_EQ(user["dailyQuestRewardClaimed"], "2");
    std::vector<std::int64_t> daily;
    for (const Json& counter : UserArray("questCounters"))
        daily.push_back(counter["daily"].get<std::int64_t>());
    EXPECT_EQ(daily, (std::vector<std::int64_t>{4, 3, 2, 1, 1}));

    EXPECT_EQ(HeroValue("Theos", "lvl"), "5");
    EXPECT_EQ(HeroValue(ascended, "ascensionLevel"), "1");
    // Tokens: one use per hero, ten from the pack, three from a milestone, one spent on the ascension.
    EXPECT_EQ(Uses("Theos") + Uses("Wei"), 2 + 10 + 3 - 1);
    std::size_t equipment = 0;
    for (const Json& item : Inventory())
    {
        EXPECT_NE(item["ItemClass"], "Container");
        equipment += item["ItemClass"] == "Equipment" ? 1 : 0;
        if (item["ItemInstanceId"] == shopSword)
        {
            EXPECT_EQ(item["CustomData"], (Json{{"level", "1"}, {"xp", "4"}}));
        }
    }
    EXPECT_EQ(equipment, 3u);
}

} // namespace
} // namespace ostrel::testing
