#include "tests/progression/online/ClientFixture.h"

#include "engine/core/Clock.h"
#include "engine/io/Log.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

using Loading = ClientFixture;

TEST_F(Loading, EmptyIdLogsInWithTheDeviceIdAndCreatesTheAccount)
{
    struct Case
    {
        std::string savedId;
        std::string customId;
        bool create;
    };
    for (const Case& c : {Case{"", "device-42", true}, Case{"player-7", "player-7", false}})
    {
        BackendManager::Initialise(c.savedId);
        const BackendRequest* login = transport.Last(BackendRequestName::LoginWithCustomId);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->argument["CustomId"], c.customId);
        EXPECT_EQ(login->argument["CreateAccount"], c.create);
        EXPECT_EQ(login->argument["InfoRequest"]["GetTitleData"], true);
        EXPECT_EQ(BackendManager::playerID(), c.customId);
    }
    EXPECT_EQ(progress.front(), std::make_pair(0, 1));
}

TEST_F(Loading, FinishesOnceAfterTheLastStepWhateverTheAnswerOrder)
{
    Json payload = {
        {"UserInventory",
         {Item("com.qzv.ostrelfane.starterpack", "b1", "Bundle", "InAppPurchases", 2),
          Item("com.qzv.ostrelfane.chest", "b2", "Bundle", "InAppPurchases", 1),
          Item("com.qzv.ostrelfane.gems", "g1", "Inapp", "InAppPurchases"),
          Item("BetaRewardCharacterPack", "beta", "Container", "Characters", 1)}},
        {"CharacterList", {{{"CharacterId", "c1"}, {"CharacterType", "Theos"}}}},
        {"UserVirtualCurrency", {{"SC", 1000}}},
        {"TitleData", {{"currentVersion", "1.0"}}},
    };
    BackendManager::Initialise("player-7");
    ASSERT_TRUE(transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer(payload)));

    EXPECT_EQ(transport.Count(BackendRequestName::GetCatalogItems), 3u);
    EXPECT_EQ(transport.Count(BackendRequestName::UnlockContainerInstance), 3u);
    EXPECT_EQ(transport.Count("consumeInappItem"), 0u);
    EXPECT_EQ(transport.Count("unlockContainer"), 1u);
    EXPECT_EQ(transport.Count(BackendRequestName::GetCharacterReadOnlyData), 1u);
    EXPECT_EQ(transport.Count(BackendRequestName::GetCharacterData), 1u);
    EXPECT_EQ(transport.Count("checkIn"), 1u);
    // Login, 3 catalogs, 3 unlocks, the pack, 2 character reads, the check-in; the login's own is done.
    EXPECT_EQ(BackendManager::loadingCount(), 11);
    EXPECT_EQ(BackendManager::loadingfinishedCount(), 1);
    EXPECT_EQ(profile->currencies["SC"], 1000);
    EXPECT_EQ(profile->GetCharacterData("Theos")->backendID, "c1");

    const std::size_t before = transport.PendingCount();
    for (std::size_t answered = 1; answered < before; ++answered)
    {
        auto entry = transport.sent.rbegin();
        while (entry->answered)
            ++entry;
        entry->answered = true;
        entry->completion(EmptyAnswer(entry->request));
        EXPECT_TRUE(finished.empty());
    }
    transport.AnswerAll(EmptyAnswer);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(true, std::string("player-7")));
    EXPECT_EQ(progress.back(), std::make_pair(11, 11));
    EXPECT_EQ(BackendManager::loadingCount(), 0);
    EXPECT_TRUE(BackendManager::isInitialised());
}

TEST_F(Loading, VersionGateDecidesTheCheckIn)
{
    struct Case
    {
        std::string installed;
        std::optional<std::string> required;
        bool checkIn;
    };
    for (const Case& c : {Case{"1.0", std::nullopt, true}, Case{"1.10", "1.9", true},
                          Case{"1.2", "1.2.1", false}, Case{"1.2", "1.2.0", true}})
    {
        transport.sent.clear();
        ApplicationInfo::Set(c.installed, "com.qzv.ostrelfane");
        Json title = Json::object();
        if (c.required)
            title["currentVersion"] = *c.required;
        BackendManager::Initialise("player-7");
        transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer({{"TitleData", title}}));
        EXPECT_EQ(transport.Count("checkIn"), c.checkIn ? 1u : 0u) << c.installed;
    }
}

TEST_F(Loading, LoginFailureReportsFalseWithAnEmptyId)
{
    LogCapture log;
    BackendManager::Initialise("player-7");
    transport.Fail(BackendRequestName::LoginWithCustomId, "account not found");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(false, std::string()));
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"Login", "account not found"}));

    // An answer that is not a login answer fails the same way.
    finished.clear();
    BackendManager::Initialise("player-7");
    transport.Succeed(BackendRequestName::LoginWithCustomId, {{"InfoResultPayload", {{"UserInventory", 3}}}});
    EXPECT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

TEST_F(Loading, AFailedReadEndsTheLoadingWithOneFalseAndARetryReadsTheCatalogsAgain)
{
    for (const char* failing : {BackendRequestName::GetCatalogItems, BackendRequestName::GetCharacterData})
    {
        finished.clear();
        BackendManager::Initialise("player-7");
        transport.Succeed(
            BackendRequestName::LoginWithCustomId,
            LoginAnswer({{"CharacterList", {{{"CharacterId", "c1"}, {"CharacterType", "Theos"}}}},
                         {"TitleData", Json::object()}}));
        ASSERT_TRUE(transport.Fail(failing)) << failing;
        transport.Fail(failing);
        transport.AnswerAll(EmptyAnswer);
        EXPECT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{false, ""}})) << failing;
        EXPECT_FALSE(BackendManager::catalogInitialized());
        EXPECT_FALSE(BackendManager::isInitialised());
        EXPECT_EQ(BackendManager::loadingCount(), 0);
    }
    finished.clear();
    BackendManager::Initialise("player-7");
    EXPECT_EQ(transport.Last(BackendRequestName::LoginWithCustomId)->argument["InfoRequest"]["GetTitleData"],
              true);
    transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer());
    transport.AnswerAll(EmptyAnswer);
    EXPECT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{true, "player-7"}}));
}

TEST_F(Loading, AnswersOfAReplacedLoginMoveNothing)
{
    BackendManager::Initialise("player-7");
    transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer());
    BackendManager::Initialise("player-7");
    // The first loading's catalog reads answer into the second one.
    for (int i = 0; i < 3; ++i)
        transport.Answer(BackendRequestName::GetCatalogItems,
                         EmptyAnswer({BackendRequestName::GetCatalogItems}));
    transport.Succeed("checkIn", {{"FunctionResult", Json::object()}});
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(BackendManager::loadingCount(), 1);
    transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer());
    transport.AnswerAll(EmptyAnswer);
    EXPECT_EQ(finished, (std::vector<std::pair<bool, std::string>>{{true, "player-7"}}));
}

TEST_F(Loading, OnlyItemCatalogsSetTheCatalogFlagAndASecondLoginAsksForNoTitleData)
{
    BackendManager::Initialise("player-7");
    transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer());
    transport.Succeed(BackendRequestName::GetCatalogItems, {{"Catalog", Json::array()}});
    EXPECT_FALSE(BackendManager::catalogInitialized());
    transport.Succeed(BackendRequestName::GetCatalogItems, {{"Catalog",
                                                             {{{"ItemId", "Sword_Rare"},
                                                               {"ItemClass", "Equipment"},
                                                               {"Tags", {"Rare", "Weapon", "Warrior"}}}}}});
    EXPECT_TRUE(BackendManager::catalogInitialized());
    EXPECT_EQ(catalog->itemCatalog.count("Sword_Rare"), 1u);
    transport.AnswerAll(EmptyAnswer);

    transport.sent.clear();
    BackendManager::Initialise("player-7");
    EXPECT_EQ(transport.Last(BackendRequestName::LoginWithCustomId)->argument["InfoRequest"]["GetTitleData"],
              false);
    transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer());
    EXPECT_EQ(transport.Count(BackendRequestName::GetCatalogItems), 0u);
    // No title data to gate on: the check-in runs as at the first loading.
    EXPECT_EQ(transport.Count("checkIn"), 1u);
}

TEST_F(Loading, ALaterCheckInThatGrantsABetaPackFinishesTheLoadingAgain)
{
    LoadAccount();
    ASSERT_EQ(finished.size(), 1u);
    bool checkedIn = false;
    BackendManager::CheckIn([&](bool success) { checkedIn = success; });
    transport.Succeed("checkIn",
                      {{"FunctionResult",
                        {{"GrantedItemInstances",
                          {Item("BetaRewardCharacterPack", "beta", "Container", "Characters", 1)}}}}});
    EXPECT_TRUE(checkedIn);
    EXPECT_EQ(profile->inventory.count("beta"), 1u);
    EXPECT_EQ(BackendManager::loadingCount(), 1);
    transport.Succeed("unlockContainer", {{"FunctionResult", {{"UnlockedItemInstanceId", "beta"}}}});
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1], std::make_pair(true, std::string("player-7")));
    EXPECT_EQ(profile->inventory.count("beta"), 0u);
}

TEST_F(Loading, AScreenCheckInDoesNotTakeOverTheLoadingsOwn)
{
    BackendManager::Initialise("player-7");
    transport.Succeed(BackendRequestName::LoginWithCustomId, LoginAnswer());
    int screenReports = 0;
    BackendManager::CheckIn([&](bool) { ++screenReports; });
    transport.Succeed("checkIn", {{"FunctionResult", Json::object()}});
    EXPECT_EQ(screenReports, 0);
    transport.AnswerAll(EmptyAnswer);
    EXPECT_EQ(screenReports, 1);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(Loading, SessionExpiryLogsInAgainOnlyAfterALoadingAndOnlyOnceExpired)
{
    ManualUtcClock clock(UtcMidnight(2026, 12, 30) + 14 * 3600 - 1);
    BackendManager::SetUtcClock(&clock);
    BackendManager::CheckSessionExpiration();
    EXPECT_EQ(transport.Count(BackendRequestName::LoginWithCustomId), 0u);

    LoadAccount();
    ASSERT_EQ(BackendManager::sessionTokenExpiration(), std::int64_t{UtcMidnight(2026, 12, 30) + 14 * 3600});
    BackendManager::CheckSessionExpiration();
    EXPECT_EQ(transport.Count(BackendRequestName::LoginWithCustomId), 1u);

    clock.Advance(1);
    BackendManager::CheckSessionExpiration();
    ASSERT_EQ(transport.Count(BackendRequestName::LoginWithCustomId), 2u);
    EXPECT_EQ(transport.Last(BackendRequestName::LoginWithCustomId)->argument["CreateAccount"], false);
    const std::size_t sentBefore = transport.sent.size();
    transport.Succeed(BackendRequestName::LoginWithCustomId,
                      LoginAnswer({{"UserVirtualCurrency", {{"SC", 5}}}}));
    // A refresh loads nothing again, and its own step closes.
    EXPECT_EQ(transport.sent.size(), sentBefore);
    EXPECT_EQ(profile->currencies.count("SC"), 0u);
    EXPECT_EQ(BackendManager::loadingCount(), 0);
    EXPECT_EQ(transport.sent.back().request.sessionTicket, "");
}

TEST_F(Loading, TheLoginAnswerFillsTheMirrorAndTheCatalog)
{
    LoadAccount({{"UserInventory", {Item("Sword_Rare", "s1", "Equipment", "Items")}},
                 {"CharacterList", {{{"CharacterId", "c1"}, {"CharacterType", "Theos"}}}},
                 {"UserData",
                  {{"campaignGrid", {{"Value", R"(["Theos","","","","","","","","","","","","","",""])"}}}}},
                 {"UserReadOnlyData", {{"currentWorld", {{"Value", "2"}}}}},
                 {"PlayerProfile", {{"DisplayName", "HEROABC"}}},
                 {"TitleData", {{"reviveButtonProbability", "50"}}}});
    EXPECT_EQ(profile->equipmentInventory.count("s1"), 1u);
    EXPECT_EQ(profile->campaignGrid.size(), 15u);
    EXPECT_EQ(profile->currentWorld, 2);
    EXPECT_EQ(profile->displayName, "HEROABC");
    EXPECT_EQ(catalog->reviveButtonProbability, 50);
    EXPECT_EQ(transport.Last(BackendRequestName::GetCatalogItems)->sessionTicket, "ticket-1");
}

} // namespace
} // namespace ostrel::testing
