/*
 * Sends requests to a backend on a temporary data folder and checks logins, session tickets,
 * catalogs, daily resets and what reaches the disk. The tests share the fixture's state: a login
 * replaces `ticket`, later calls send it, and `now` is the service's clock, moved by hand. Moving
 * it by an hour or more ends the session, so those tests log in again before reading anything.
 * Tests that look at the files or open the database themselves first release the service.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "engine/io/Log.h"
#include "services/backend/SqliteDatabase.h"
#include "tests/services/backend/BackendFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;
using Code = BackendError::Code;

class LoginTest : public BackendFixture
{
};

TEST_F(LoginTest, ANewAccountGetsTheFullInitialStateInOneAnswer)
{
    const BackendAnswer answer = Login("device-0001", true);
    ASSERT_TRUE(answer.IsSuccess()) << answer.Error().report;
    const Json& result = answer.Result();
    EXPECT_TRUE(result["NewlyCreated"].get<bool>());
    // Sessions last 3,600,000 ms, so an expiry at 15:00 means that the test clock starts at 14:00
    // UTC. The daily reset test counts its hours from there.
    EXPECT_EQ(result["TokenExpiration"], "2026-12-29T15:00:00.000Z");
    const Json& info = result["InfoResultPayload"];

    ASSERT_EQ(info["CharacterList"].size(), 1u);
    EXPECT_EQ(info["CharacterList"][0]["CharacterType"], "Theos");
    EXPECT_EQ(info["CharacterList"][0]["CharacterName"], "Theos");

    const std::string name = info["PlayerProfile"]["DisplayName"].get<std::string>();
    EXPECT_GE(name.size(), 3u);
    EXPECT_LE(name.size(), 24u);
    // std::islower is undefined for negative values other than EOF, hence the cast to unsigned
    // char. Digits and punctuation pass; a lower-case letter fails.
    for (const char c : name)
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << name;

    // Whole objects are compared, so the two zero balances must be sent as zeros and a fifth
    // currency would fail.
    EXPECT_EQ(info["UserVirtualCurrency"], (Json{{"SC", 1000}, {"HC", 300}, {"HE", 0}, {"QP", 0}}));
    ASSERT_EQ(info["UserInventory"].size(), 2u);
    EXPECT_EQ(info["UserInventory"][0]["ItemId"], "Theos");
    EXPECT_EQ(info["UserInventory"][0]["RemainingUses"], 1);
    EXPECT_EQ(info["UserInventory"][1]["ItemId"], "CharacterContainerReward");

    EXPECT_EQ(info["UserData"].size(), 4u);
    EXPECT_EQ(info["UserReadOnlyData"].size(), 25u);
    EXPECT_EQ(info["UserData"]["tutoStepIndex"]["Value"], "0");
    // User data values are strings, so the grid is JSON text inside JSON and has to be parsed a
    // second time. An empty string marks a cell without a hero.
    const Json grid = Json::parse(info["UserData"]["campaignGrid"]["Value"].get<std::string>());
    ASSERT_EQ(grid.size(), 15u);
    EXPECT_EQ(grid[0], "Theos");
    EXPECT_EQ(grid[1], "");
    const Json& readOnly = info["UserReadOnlyData"];
    EXPECT_EQ(readOnly["earningGetTime"]["Value"], std::to_string(kTestNow));
    EXPECT_EQ(readOnly["lastHeroesPackOpenTime"]["Value"], "0");
    EXPECT_EQ(Json::parse(readOnly["questCounters"]["Value"].get<std::string>()).size(), 5u);
    // This and the next three lines compare text rather than parsed JSON, so a space or another
    // key order in the stored value would fail them.
    EXPECT_EQ(readOnly["dailyQuestClaims"]["Value"], "[false,false]");
    EXPECT_EQ(readOnly["shopRVCounters"]["Value"], R"([{"claimCount":0,"rvCount":0}])");
    EXPECT_EQ(readOnly["shopFreeClaims"]["Value"], "[false,false]");
    EXPECT_EQ(readOnly["shopInappCounters"]["Value"], "[0,0]");
    EXPECT_EQ(info["TitleData"]["currentVersion"], "1.0");
}

TEST_F(LoginTest, AKnownIdLogsInToTheSameAccountAndAnUnknownOneNeedsCreation)
{
    NewAccount();
    const std::string heroId = CharacterIdOf("Theos");
    // Asking for creation with an id that exists must log in instead: NewlyCreated is false and
    // the hero keeps its character id. A second account would have a hero with a new one.
    const BackendAnswer again = Login("device-0001", true);
    ASSERT_TRUE(again.IsSuccess());
    EXPECT_FALSE(again.Result()["NewlyCreated"].get<bool>());
    EXPECT_EQ(again.Result()["InfoResultPayload"]["CharacterList"][0]["CharacterId"], heroId);

    const BackendAnswer unknown = Login("device-0002", false);
    ASSERT_FALSE(unknown.IsSuccess());
    EXPECT_EQ(unknown.Error().code, Code::Authentication);
    EXPECT_EQ(unknown.Error().report, "account not found");

    // The empty object replaces the helper's usual list of wanted parts. The payload must then
    // still be there, but with nothing in it.
    const BackendAnswer noInfo = Login("device-0001", false, Json::object());
    ASSERT_TRUE(noInfo.IsSuccess());
    EXPECT_TRUE(noInfo.Result()["InfoResultPayload"].empty()) << "only the parts asked for are sent";
}

TEST_F(LoginTest, MalformedLoginsAreRefusedAndCreateNothing)
{
    const Json bad[] = {
        {{"CustomId", ""}, {"CreateAccount", true}},
        {{"CustomId", "quote\"d"}, {"CreateAccount", true}},
        {{"CustomId", std::string("nul\0id", 6)}, {"CreateAccount", true}},
        {{"CustomId", std::string(101, 'a')}, {"CreateAccount", true}},
        {{"CustomId", 12345}, {"CreateAccount", true}},
        {{"CustomId", "device-0001"}, {"CreateAccount", "yes"}},
        {{"CustomId", "device-0001"}, {"CreateAccount", true}, {"Password", "x"}},
        {{"CustomId", "device-0001"}, {"CreateAccount", true}, {"InfoRequest", {{"GetEverything", true}}}},
        Json::array(),
    };
    for (const Json& argument : bad)
    {
        // The argument goes straight to Handle, so it arrives exactly as written in the table,
        // even when it is an array instead of an object.
        const BackendAnswer answer = m_service->Handle({BackendRequestName::LoginWithCustomId, argument});
        ASSERT_FALSE(answer.IsSuccess()) << argument.dump();
        EXPECT_EQ(answer.Error().code, Code::InvalidArgument) << argument.dump();
    }
    // Several refused arguments carry this very id with CreateAccount set. Logging in without
    // creation fails only if none of them left an account behind.
    EXPECT_FALSE(Login("device-0001", false).IsSuccess()) << "no refused login created the account";
}

TEST_F(LoginTest, RequestsNeedALiveSessionTicket)
{
    NewAccount();
    const std::string first = ticket;
    // The third value is the real ticket with one more character, so matching the start of a
    // ticket is not enough. The last carries a quote and an SQL comment and must simply be an
    // unknown ticket.
    for (const std::string& wrong :
         {std::string(), std::string("0123abcd"), first + "0", std::string("x'; --")})
    {
        ticket = wrong;
        const BackendAnswer answer = Call(BackendRequestName::GetUserVirtualCurrency);
        ASSERT_FALSE(answer.IsSuccess());
        EXPECT_EQ(answer.Error().code, Code::Authentication);
    }
    ticket = first;
    // This is one millisecond short of the hour. With a login at T the ticket works at T +
    // 3,599,999 and is refused at T + 3,600,000; the successful call in between does not extend
    // it.
    now += 3'599'999;
    EXPECT_TRUE(Call(BackendRequestName::GetUserVirtualCurrency).IsSuccess());
    now += 1;
    EXPECT_EQ(Call(BackendRequestName::GetUserVirtualCurrency).Error().code, Code::Authentication)
        << "the ticket expires after the rules' session time";
    ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    EXPECT_TRUE(Call(BackendRequestName::GetUserVirtualCurrency).IsSuccess());

    // The login just above is the first of nine and the loop adds eight. The clock stands still
    // meanwhile, so the oldest ticket is refused because of the number of logins and not because
    // of its age.
    const std::string oldest = ticket;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    const std::string newest = ticket;
    ticket = oldest;
    EXPECT_EQ(Call(BackendRequestName::GetUserVirtualCurrency).Error().code, Code::Authentication)
        << "the ninth login ends the oldest ticket";
    ticket = newest;
    EXPECT_TRUE(Call(BackendRequestName::GetUserVirtualCurrency).IsSuccess());

    // The ticket is live here, so the unknown name itself must cause the error, with its own code
    // rather than the authentication one.
    const BackendAnswer unknown = Call("DropTables");
    EXPECT_EQ(unknown.Error().code, Code::UnknownRequest);
}

TEST_F(LoginTest, CredentialsAreNeitherLoggedNorStoredAsTheyAre)
{
    // The capture has to exist before the first request, or the lines logged by the login would be
    // missed.
    LogCapture log;
    const std::string customId = "secret-device-7f3a9";
    m_lastCustomId = customId;
    ASSERT_TRUE(Login(customId, true).IsSuccess());
    // The answers of these three calls are dropped on purpose: they are made for what they might
    // log when a purchase is incomplete, a name is unknown or a ticket is wrong.
    Call(BackendRequestName::PurchaseItem, {{"CatalogVersion", "Items"}, {"ItemId", "Nope"}});
    Call("Unknown");
    ticket = "wrong";
    Call(BackendRequestName::GetUserData);
    for (const LogCapture::Line& line : log.lines())
    {
        EXPECT_EQ(line.text.find(customId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(ticket), std::string::npos) << line.text;
    }
    // The service must go first so that its database is closed. SQLite normally folds the
    // write-ahead log into the main file when the last connection closes, so the bytes read below
    // hold everything that was stored.
    m_service.reset();
    std::ifstream database(DataFolder() / BackendService::kDatabaseFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(database)), std::istreambuf_iterator<char>());
    // The log may be gone after the close. The stream then fails to open and yields an empty
    // string, which adds nothing to the search.
    std::ifstream wal(DataFolder() / (std::string(BackendService::kDatabaseFile) + "-wal"), std::ios::binary);
    const std::string walBytes((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    EXPECT_EQ((bytes + walBytes).find(customId), std::string::npos);
}

TEST_F(LoginTest, AccountsSurviveReopeningAndANewerDatabaseIsRefused)
{
    NewAccount();
    ASSERT_TRUE(Call(BackendRequestName::PurchaseItem, {{"CatalogVersion", "Items"},
                                                        {"ItemId", "ItemContainerReward"},
                                                        {"VirtualCurrency", "HC"},
                                                        {"Price", 50}})
                    .IsSuccess());
    // The balance is read after the reopening: 300 HC at the start less the 50 paid gives 250, so
    // both the account and its purchase came back from disk.
    Reopen();
    ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    EXPECT_EQ(Balance("HC"), 250);

    m_service.reset();
    {
        std::string error;
        auto database = SqliteDatabase::Open(DataFolder() / BackendService::kDatabaseFile, error);
        ASSERT_TRUE(database);
        // SQLite keeps the user version as a number in the database header. One above the schema
        // this build knows stands for a file written by a later build, which must be refused
        // rather than changed.
        database->SetUserVersion(BackendService::kSchemaVersion + 1);
    }
    std::string error;
    EXPECT_FALSE(BackendService::Open({DataFolder(), ContentFolder(), [this] { return now; }}, error));
    EXPECT_NE(error.find("newer build"), std::string::npos);
}

TEST_F(LoginTest, CatalogsAndTitleDataAreReadAsTheGameExpects)
{
    NewAccount();
    const Json items = Ok(BackendRequestName::GetCatalogItems, {{"CatalogVersion", "Items"}})["Catalog"];
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[4]["ItemId"], "ItemContainerReward");
    EXPECT_EQ(items[4]["CatalogVersion"], "Items");
    EXPECT_EQ(items[4]["VirtualCurrencyPrices"], (Json{{"HC", 50}}));
    EXPECT_FALSE(items[4].contains("IsStackable")) << "grant rules stay on the server";
    // A catalog name that does not exist is a bad argument, not an empty catalog.
    EXPECT_EQ(Call(BackendRequestName::GetCatalogItems, {{"CatalogVersion", "Secret"}}).Error().code,
              Code::InvalidArgument);

    EXPECT_EQ(Ok(BackendRequestName::GetTitleData)["Data"].size(), 8u);
    // A wanted key that has no value is left out of the answer; it is neither an error nor a null.
    // Without a Keys argument all eight values come back.
    EXPECT_EQ(Ok(BackendRequestName::GetTitleData, {{"Keys", {"currentVersion", "missing"}}})["Data"],
              (Json{{"currentVersion", "1.0"}}));
}

TEST_F(LoginTest, CatalogReplacementIsCheckedAndKept)
{
    NewAccount();
    const Json replacement = Json::array({{{"ItemId", "Axe_Rare"}, {"ItemClass", "Equipment"}}});
    ASSERT_TRUE(m_service->ReplaceCatalog("Items", replacement).IsSuccess());
    // The three bad uploads are an id with a quote in it, a list that names an id twice, and an
    // object where the array should be.
    for (const Json& bad : {Json::array({{{"ItemId", "Axe\"Rare"}, {"ItemClass", "Equipment"}}}),
                            Json::array({{{"ItemId", "A"}}, {{"ItemId", "A"}}}), Json::object()})
        EXPECT_FALSE(m_service->ReplaceCatalog("Items", bad).IsSuccess()) << bad.dump();
    EXPECT_FALSE(m_service->ReplaceCatalog("Secret", replacement).IsSuccess());
    Reopen();
    ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    const Json items = Ok(BackendRequestName::GetCatalogItems, {{"CatalogVersion", "Items"}})["Catalog"];
    // One item instead of the five of the test content shows two things after the reopening: the
    // replacement was stored, and no refused upload overwrote it.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["ItemId"], "Axe_Rare");
}

TEST_F(LoginTest, ARefusedRegisteredRequestKeepsNothingWhateverItsAnswer)
{
    NewAccount();
    // The handler changes a balance and a user value before it throws, so there is something to
    // undo. Both requests below use it and differ only in how the refusal is answered.
    const auto spendThenRefuse = [](BackendRequestContext& context) -> Json
    {
        context.account.AddBalance("HC", -100);
        context.account.SetUserValue("experience", "500");
        throw BackendRefusal(Code::Refused, "not today");
    };
    m_service->RegisterRequest("plainRefusal", spendThenRefuse);
    m_service->RegisterRequest(
        "scriptRefusal", spendThenRefuse,
        [](const BackendRequest& request, const BackendRefusal& refusal) {
            return Json{{"FunctionName", request.name}, {"Error", {{"Message", refusal.what()}}}};
        });
    const BackendAnswer plain = Call("plainRefusal");
    ASSERT_FALSE(plain.IsSuccess());
    EXPECT_EQ(plain.Error().report, "not today");
    const BackendAnswer script = Call("scriptRefusal");
    ASSERT_TRUE(script.IsSuccess());
    EXPECT_EQ(script.Result()["Error"]["Message"], "not today");
    // Had the changes been kept, two calls of -100 would leave 100 HC, and experience would read
    // 500.
    EXPECT_EQ(Balance("HC"), 300);
    EXPECT_EQ(Ok(BackendRequestName::GetUserReadOnlyData)["Data"]["experience"]["Value"], "0");
}

TEST_F(LoginTest, DailyResetsClearTheDayCountersAtMidnightUtc)
{
    NewAccount();
    // The stored counters cover one quest type of five, so this also checks that a reset brings a
    // short list up to full length.
    Prepare({{"userData",
              {{"shopFreeClaims", "[true,true]"},
               {"weeklyQuestClaims", "[true]"},
               {"dailyQuestRewardClaimed", "2"},
               {"questCounters", R"([{"daily":3,"weekly":4,"monthly":5,"total":6}])"}}}});
    // From 14:00 this is 23:00 on the same Tuesday, so nothing may be reset yet. The session has
    // run out by now, hence the new login before the read.
    now += 9 * 3'600'000;
    ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    Json data = Ok(BackendRequestName::GetUserReadOnlyData)["Data"];
    EXPECT_EQ(data["shopFreeClaims"]["Value"], "[true,true]");

    // One more hour reaches exactly 00:00 UTC on Wednesday: the new day starts at midnight itself,
    // not a moment later.
    now += 3'600'000;
    ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    data = Ok(BackendRequestName::GetUserReadOnlyData)["Data"];
    EXPECT_EQ(data["shopFreeClaims"]["Value"], "[false,false]");
    EXPECT_EQ(data["dailyQuestRewardClaimed"]["Value"], "0");
    EXPECT_EQ(data["weeklyQuestClaims"]["Value"], "[true]") << "Wednesday is no weekly reset";
    const Json counters = Json::parse(data["questCounters"]["Value"].get<std::string>());
    ASSERT_EQ(counters.size(), 5u) << "the counters are sized to the five quest types";
    // Of the four counts only the daily one goes to zero; 4, 5 and 6 stay as they were set.
    EXPECT_EQ(counters[0], (Json{{"daily", 0}, {"weekly", 4}, {"monthly", 5}, {"total", 6}}));
}

} // namespace
} // namespace ostrel::testing
