#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "services/backend/BackendService.h"
#include "tests/support/TempDataDir.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

std::filesystem::path ShippedContent()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "content" / "backend";
}

TEST(ShippedContent, LoadsAndEveryServerRuleGrantsWhatTheCatalogsHold)
{
    testing::TempDataDir data;
    LogCapture log;
    std::string error;
    std::unique_ptr<BackendService> service = BackendService::Open(
        {data.path(), ShippedContent(), {}, {}, ShippedContent() / "../store/products.json"}, error);
    ASSERT_TRUE(service) << error;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // The store sells what the store catalog holds.
    for (const char* product :
         {"com.qzv.ostrelfane.noads", "com.qzv.ostrelfane.starterpack", "com.qzv.ostrelfane.hcpack_large"})
    {
        EXPECT_TRUE(service->Content().IsStoreProduct(product)) << product;
        EXPECT_NE(service->Content().Find("InAppPurchases", product), nullptr) << product;
    }

    // Every container drawn many times at each rarity of the campaign.
    service->RegisterRequest("DrawAll",
                             [&service](BackendRequestContext& context)
                             {
                                 BackendAccount::Grants grants;
                                 for (const char* world : {"0", "20", "40", "60"})
                                 {
                                     context.account.SetUserValue("currentWorld", world);
                                     for (const auto& [id, container] : service->Content().Rules().containers)
                                         for (int i = 0; i < 40; ++i)
                                             context.account.GrantContainer(id, container, grants);
                                 }
                                 return Json{{"count", grants.items.size()}};
                             });
    const BackendAnswer login = service->Handle(
        {BackendRequestName::LoginWithCustomId, {{"CustomId", "content-check"}, {"CreateAccount", true}}});
    ASSERT_TRUE(login.IsSuccess()) << login.Error().report;
    const std::string ticket = login.Result()["SessionTicket"].get<std::string>();
    const BackendAnswer drawn = service->Handle({"DrawAll", Json::object(), ticket});
    ASSERT_TRUE(drawn.IsSuccess()) << drawn.Error().report;

    // Every store bundle opens into what its offer lists.
    for (const char* bundle : {"com.qzv.ostrelfane.hcpack_small", "com.qzv.ostrelfane.hcpack_medium",
                               "com.qzv.ostrelfane.hcpack_large", "EquipmentChest_Mythic"})
    {
        service->RegisterRequest(std::string("Grant") + bundle,
                                 [bundle](BackendRequestContext& context)
                                 {
                                     BackendAccount::Grants grants;
                                     context.account.GrantOffer(std::string("Item:") + bundle, grants);
                                     return grants.items[0];
                                 });
        const BackendAnswer granted =
            service->Handle({std::string("Grant") + bundle, Json::object(), ticket});
        ASSERT_TRUE(granted.IsSuccess()) << bundle << ": " << granted.Error().report;
        const BackendAnswer unlocked =
            service->Handle({BackendRequestName::UnlockContainerInstance,
                             {{"ContainerItemInstanceId", granted.Result()["ItemInstanceId"]}},
                             ticket});
        EXPECT_TRUE(unlocked.IsSuccess()) << bundle << ": " << unlocked.Error().report;
    }

    const BackendAnswer chest = service->Handle({BackendRequestName::PurchaseItem,
                                                 {{"CatalogVersion", "InAppPurchases"},
                                                  {"ItemId", "EquipmentChest_Rare"},
                                                  {"VirtualCurrency", "HC"},
                                                  {"Price", 100}},
                                                 ticket});
    ASSERT_TRUE(chest.IsSuccess()) << chest.Error().report;
    const std::string instance = chest.Result()["Items"][0]["ItemInstanceId"].get<std::string>();
    const BackendAnswer opened = service->Handle(
        {BackendRequestName::UnlockContainerInstance, {{"ContainerItemInstanceId", instance}}, ticket});
    ASSERT_TRUE(opened.IsSuccess()) << opened.Error().report;
    EXPECT_EQ(opened.Result()["GrantedItems"][0]["ItemId"], "Sword_Rare");
}

} // namespace
} // namespace ostrel
