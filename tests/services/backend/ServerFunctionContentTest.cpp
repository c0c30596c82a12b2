#include <gtest/gtest.h>

#include "services/backend/BackendService.h"
#include "tests/support/TempDataDir.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

std::filesystem::path ShippedBackendContent()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "content" / "backend";
}

// The shipped title data and rules must serve every function: each card, offer and level grants
// what the catalogs hold, and nothing answers as a content fault.
TEST(ServerFunctionContent, TheShippedContentServesEveryCardAndTheWholeCampaign)
{
    testing::TempDataDir data;
    std::int64_t now = 1'798'552'800'000;
    std::string error;
    const std::unique_ptr<BackendService> service =
        BackendService::Open({data.path(), ShippedBackendContent(), [&now] { return now; }, {}}, error);
    ASSERT_TRUE(service) << error;
    service->RegisterRequest("TestFunds",
                             [](BackendRequestContext& context)
                             {
                                 for (const char* code : {"SC", "HC", "HE"})
                                     context.account.AddBalance(code, 1'000'000);
                                 return Json::object();
                             });
    const BackendAnswer login =
        service->Handle({BackendRequestName::LoginWithCustomId,
                         {{"CustomId", "content-functions"}, {"CreateAccount", true}}});
    ASSERT_TRUE(login.IsSuccess()) << login.Error().report;
    const std::string ticket = login.Result()["SessionTicket"].get<std::string>();
    const auto run = [&](const std::string& name, const Json& parameter)
    {
        Json request = {{"FunctionName", name}};
        if (!parameter.is_null())
            request["FunctionParameter"] = parameter;
        const BackendAnswer answer = service->Handle({BackendRequestName::ExecuteFunction, request, ticket});
        return answer.IsSuccess() ? answer.Result() : Json{{"Error", {{"Message", answer.Error().report}}}};
    };
    const auto expectRuns = [&](const std::string& name, const Json& parameter)
    {
        const Json answer = run(name, parameter);
        EXPECT_TRUE(answer.contains("FunctionResult")) << name << " " << parameter << ": " << answer.dump();
    };
    const auto records = [&](const char* key)
    { return Json::parse(service->Content().TitleData().at(key)).size(); };

    ASSERT_TRUE(service->Handle({"TestFunds", Json::object(), ticket}).IsSuccess());
    expectRuns("checkIn", nullptr);
    for (std::size_t i = 0; i < records("dailyFreeRewards"); ++i)
        expectRuns("claimFreeShopReward", {{"index", i}});
    for (std::size_t i = 0; i < records("shopCurrencyDefinitions"); ++i)
        expectRuns("buyCurrencyShopItem", {{"index", i}});
    // A card that needs several videos answers every one of them.
    for (std::size_t i = 0; i < records("dailyRVRewards"); ++i)
        for (int video = 0; video < 3; ++video)
            expectRuns("increaseShopRVCounter", {{"index", i}});
    for (std::size_t i = 0; i < records("dailyCharacterSelection"); ++i)
        for (int video = 0; video < 3; ++video)
            expectRuns("increaseCharacterShopRVCounter", {{"index", i}});

    const std::size_t levels = 5 * std::stoul(service->Content().TitleData().at("currentWorldCount"));
    for (std::size_t level = 0; level < levels; ++level)
    {
        expectRuns("increaseQuestCounter", {{"questIndex", 1}});
        expectRuns("completedLevel", nullptr);
    }
    // A campaign's battles finish the daily and weekly battle quests.
    for (const char* tab : {"daily", "weekly"})
        expectRuns("reclaimQuestRewards", {{"questType", tab}});
}

} // namespace
} // namespace ostrel
