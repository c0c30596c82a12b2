#include "tests/services/backend/ServerFunctionFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class ServerFunctionAccount : public ServerFunctionFixture
{
};

TEST_F(ServerFunctionAccount, UnknownOrUnnamedFunctionsAreServiceErrors)
{
    const BackendAnswer unknown = Function("grantEverything");
    ASSERT_FALSE(unknown.IsSuccess());
    EXPECT_EQ(unknown.Error().code, BackendError::Code::UnknownRequest);
    const BackendAnswer unnamed =
        Call(BackendRequestName::ExecuteFunction, {{"FunctionParameter", Json::object()}});
    ASSERT_FALSE(unnamed.IsSuccess());
    EXPECT_EQ(unnamed.Error().code, BackendError::Code::UnknownRequest);
    ticket = "not-a-session";
    const BackendAnswer signedOut = Function("checkIn");
    ASSERT_FALSE(signedOut.IsSuccess());
    EXPECT_EQ(signedOut.Error().code, BackendError::Code::Authentication);
}

TEST_F(ServerFunctionAccount, RefusalsAreScriptErrorsThatChangeNothing)
{
    const std::string theos = HeroId("Theos");
    const std::string pack = InstancesOf("CharacterContainerReward").at(0);
    struct Case
    {
        const char* function;
        Json parameter;
        const char* message;
    };
    const Case cases[] = {
        {"increaseQuestCounter", {{"questIndex", 0}}, "only battles"},
        {"increaseQuestCounter", {{"questIndex", 7}}, "questIndex"},
        {"increaseQuestCounter", {{"questIndex", 1}, {"extra", 1}}, "unknown field"},
        {"increaseQuestCounter", nullptr, "questIndex"},
        {"reclaimQuestRewards", {{"questType", "daily"}}, "no daily quest"},
        {"reclaimQuestRewards", {{"questType", "Daily"}}, "questType"},
        {"reclaimQuestProgressionRewards", {{"questType", "weekly"}}, "milestone"},
        {"increaseCharacterLevel",
         {{"characterID", "nobody"}, {"characterName", "Theos"}, {"targetLevel", 2}},
         "not owned"},
        {"increaseCharacterLevel",
         {{"characterID", theos}, {"characterName", "Wei"}, {"targetLevel", 2}},
         "not a Wei"},
        {"increaseCharacterLevel",
         {{"characterID", theos}, {"characterName", "Theos"}, {"targetLevel", 121}},
         "level cap is 120"},
        {"increaseCharacterLevel",
         {{"characterID", theos}, {"characterName", "Theos"}, {"targetLevel", 1}},
         "not above"},
        {"increaseCharacterRank",
         {{"characterId", theos}, {"characterName", "Theos"}},
         "not enough hero tokens"},
        {"resetCharacter", {{"characterID", theos}}, "already at level 1"},
        {"upgradeItem", {{"itemID", pack}, {"itemsTodestroy", {"x"}}}, "no equipment"},
        {"upgradeItem", {{"itemID", pack}, {"itemsTodestroy", Json::array()}}, "itemsTodestroy"},
        {"getTimeEarning", {{"multiplier", 1}}, "no earnings"},
        {"getTimeEarning", {{"multiplier", 3}}, "multiplier"},
        {"completedLevel", nullptr, "no battle"},
        {"doubleLevelReward", nullptr, "no level reward"},
        {"reducePackOpeningTime", {{"packType", "Heroes"}}, "not locked"},
        {"reducePackOpeningTime", {{"packType", "Characters"}}, "packType"},
        {"unlockContainer",
         {{"containerInstanceID", pack}, {"containerID", "ItemContainerReward"}, {"paying", false}},
         "not owned"},
        {"unlockContainer",
         {{"containerInstanceID", pack}, {"containerID", "CharacterContainerReward"}, {"paying", 1}},
         "paying"},
        {"increaseShopRVCounter", {{"index", 2}}, "index"},
        {"increaseCharacterShopRVCounter", {{"index", -1}}, "index"},
        {"claimFreeShopReward", {{"index", "0"}}, "index"},
        {"consumeInappItem", {{"itemInstanceId", pack}}, "not owned"},
    };
    const Json before = Snapshot();
    for (const Case& c : cases)
    {
        EXPECT_NE(Refusal(c.function, c.parameter).find(c.message), std::string::npos)
            << c.function << " " << c.parameter;
        EXPECT_EQ(Snapshot(), before) << c.function << " " << c.parameter;
    }
}

TEST_F(ServerFunctionAccount, ARefusalAfterChangesRollsThemBack)
{
    // The currency pack charges first and then finds the SC balance full.
    Prepare({{"add", {{"SC", 2'147'483'647 - 1000 - 100}}}});
    const Json before = Snapshot();
    EXPECT_NE(Refusal("buyCurrencyShopItem", {{"index", 0}}).find("maximum"), std::string::npos);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ServerFunctionAccount, CheckInResetsEachPeriodAtItsUtcInstant)
{
    for (int i = 0; i < 3; ++i)
        StartBattle();
    Run("increaseQuestCounter", {{"questIndex", 2}});
    Run("reclaimQuestRewards", {{"questType", "daily"}});
    Run("reclaimQuestRewards", {{"questType", "weekly"}});
    Run("claimFreeShopReward", {{"index", 0}});
    Run("increaseShopRVCounter", {{"index", 1}});
    const auto battles = [this] { return UserArray("questCounters")[1]; };

    const Json sameDay = Run("checkIn");
    EXPECT_EQ(Json::parse(sameDay["UserDataChange"]["dailyQuestClaims"].get<std::string>()),
              Json({true, true}));
    EXPECT_TRUE(sameDay["GrantedItemInstances"].empty());

    struct Step
    {
        const char* when;
        std::int64_t at;
        bool daily;
        bool weekly;
        bool monthly;
    };
    // 2026-12-29 is a Tuesday; 2027-01-01 a Friday; 2027-01-03 a Sunday.
    const Step steps[] = {
        {"Wednesday 00:00", kTestNow + 10 * kHourMs, true, false, false},
        {"Wednesday noon", kTestNow + 22 * kHourMs, false, false, false},
        {"the 1st 00:00", kTestNow + 58 * kHourMs, true, false, true},
        {"Sunday 00:00", kTestNow + 106 * kHourMs, true, true, false},
    };
    for (const Step& step : steps)
    {
        StartBattle();
        Json before = battles();
        now = step.at;
        const Json change = Run("checkIn")["UserDataChange"];
        const Json counter = Json::parse(change["questCounters"].get<std::string>())[1];
        EXPECT_EQ(counter["daily"], step.daily ? Json(0) : before["daily"]) << step.when;
        EXPECT_EQ(counter["weekly"], step.weekly ? Json(0) : before["weekly"]) << step.when;
        EXPECT_EQ(counter["monthly"], step.monthly ? Json(0) : before["monthly"]) << step.when;
        EXPECT_EQ(counter["total"], before["total"]) << step.when;
        if (step.daily)
        {
            EXPECT_EQ(change["dailyQuestClaims"], "[false,false]") << step.when;
            EXPECT_EQ(change["shopFreeClaims"], "[false,false]") << step.when;
            EXPECT_EQ(change["shopRVCounters"],
                      R"([{"claimCount":0,"rvCount":0},{"claimCount":0,"rvCount":0}])")
                << step.when;
        }
        EXPECT_EQ(change["weeklyQuestClaims"], step.weekly ? "[false]" : "[true]") << step.when;
    }
}

TEST_F(ServerFunctionAccount, QuestCountersTakeOnlyBattlesAndVideosWithinADailyLimit)
{
    const Json change = Run("increaseQuestCounter", {{"questIndex", 2}})["UserDataChange"];
    EXPECT_EQ(Json::parse(change["questCounters"].get<std::string>())[2],
              (Json{{"daily", 1}, {"weekly", 1}, {"monthly", 1}, {"total", 1}}));
    for (int i = 1; i < 50; ++i)
        Run("increaseQuestCounter", {{"questIndex", 2}});
    EXPECT_NE(Refusal("increaseQuestCounter", {{"questIndex", 2}}).find("daily limit"), std::string::npos);
    now += kDayMs;
    Run("increaseQuestCounter", {{"questIndex", 2}});
    EXPECT_EQ(UserArray("questCounters")[2]["total"], 51);
}

TEST_F(ServerFunctionAccount, QuestClaimsPayEveryFinishedQuestThenTheMilestonesReached)
{
    StartBattle();
    Run("increaseQuestCounter", {{"questIndex", 2}});
    // Only the video quest is done; the battle quest needs two.
    Json claim = Run("reclaimQuestRewards", {{"questType", "daily"}});
    EXPECT_EQ(claim["EarnedQuestPoints"], 20);
    EXPECT_EQ(claim["VirtualCurrencyChanges"], (Json{{"SC", 150}, {"HC", 3}, {"QP", 20}}));
    EXPECT_EQ(claim["VirtualCurrency"]["SC"], 1150);
    EXPECT_EQ(claim["UserDataChange"], (Json{{"dailyQuestClaims", "[false,true]"}}));

    // Three levels won make the reward step 1: the battle quest pays 100 + 50.
    for (int level = 0; level < 3; ++level)
    {
        StartBattle();
        Run("completedLevel");
    }
    claim = Run("reclaimQuestRewards", {{"questType", "daily"}});
    EXPECT_EQ(claim["VirtualCurrencyChanges"], (Json{{"SC", 150}, {"HC", 5}, {"QP", 10}}));
    EXPECT_NE(Refusal("reclaimQuestRewards", {{"questType", "daily"}}).find("no daily quest"),
              std::string::npos);

    const Json milestones = Run("reclaimQuestProgressionRewards", {{"questType", "daily"}});
    EXPECT_EQ(milestones["VirtualCurrencyChanges"], (Json{{"HC", 30}}));
    EXPECT_EQ(milestones["UserDataChange"], (Json{{"dailyQuestRewardClaimed", "2"}}));
    ASSERT_EQ(milestones["GrantedItemInstances"].size(), 2u);
    EXPECT_EQ(milestones["GrantedItemInstances"][0]["ItemId"], "ItemContainerReward");
    EXPECT_EQ(milestones["GrantedItemInstances"][1]["UsesIncrementedBy"], 3);
    // Wei joined at the third level won, so the milestone adds tokens only.
    EXPECT_EQ(milestones["NewCharacters"], Json::array());
    EXPECT_NE(Refusal("reclaimQuestProgressionRewards", {{"questType", "daily"}}).find("milestone"),
              std::string::npos);
}

TEST_F(ServerFunctionAccount, DeletingTheAccountFreesItsCustomId)
{
    EXPECT_EQ(Run("deleteAccount"), Json::object());
    EXPECT_EQ(Call(BackendRequestName::GetUserVirtualCurrency).Error().code,
              BackendError::Code::Authentication);
    const BackendAnswer old = Login("device-0001", false);
    ASSERT_FALSE(old.IsSuccess());
    EXPECT_NE(old.Error().report.find("account not found"), std::string::npos);
    const BackendAnswer fresh = Login("device-0001", true);
    ASSERT_TRUE(fresh.IsSuccess());
    EXPECT_TRUE(fresh.Result()["NewlyCreated"].get<bool>());
    EXPECT_EQ(Balance("SC"), 1000);
}

} // namespace
} // namespace ostrel::testing
