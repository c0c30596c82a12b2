#include "tests/progression/online/ClientFixture.h"

#include "engine/io/Log.h"

namespace ostrel::testing
{
namespace
{

using Writes = ClientFixture;
using ItemList = BackendManager::ItemList;

TEST_F(Writes, UserDataIsAppliedOnlyWhenTheAnswerCarriesTheRequest)
{
    std::vector<bool> reports;
    int events = 0;
    BackendManager::onGetUserData.Add([&](const UserDataMap&) { ++events; });
    const auto report = [&](bool ok) { reports.push_back(ok); };

    BackendManager::UpdateUserData({{"tutoStepIndex", "3"}}, report);
    EXPECT_EQ(transport.Last(BackendRequestName::UpdateUserData)->argument,
              Json({{"Data", {{"tutoStepIndex", "3"}}}}));
    transport.Succeed(BackendRequestName::UpdateUserData,
                      {{"Request", {{"Data", {{"tutoStepIndex", "3"}}}}}});
    EXPECT_EQ(profile->tutoStepIndex, 3);

    BackendManager::UpdateUserData({{"tutoStepIndex", "4"}}, report);
    transport.Succeed(BackendRequestName::UpdateUserData, Json::object());
    EXPECT_EQ(profile->tutoStepIndex, 3);

    BackendManager::UpdateUserData({}, report);
    transport.Succeed(BackendRequestName::UpdateUserData, {{"Request", {{"Data", Json::object()}}}});

    BackendManager::UpdateUserData({{"tutoStepIndex", "5"}}, report);
    transport.Fail(BackendRequestName::UpdateUserData);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(events, 2);
}

TEST_F(Writes, CharacterDataGoesToTheEchoedCharacter)
{
    bool reported = false;
    BackendManager::UpdateCharacterData("c1", {{"biographyRead", "1"}}, [&](bool ok) { reported = ok; });
    transport.Succeed(BackendRequestName::UpdateCharacterData,
                      {{"Request", {{"CharacterId", "c1"}, {"Data", {{"biographyRead", "1"}}}}}});
    EXPECT_TRUE(reported);
    EXPECT_TRUE(profile->characters["c1"].biographyRead);
}

TEST_F(Writes, CurrencyAddAndDisplayName)
{
    bool reported = false;
    BackendManager::AddCurrency("HC", 100, [&](bool ok) { reported = ok; });
    transport.Succeed(BackendRequestName::AddCurrency, {{"VirtualCurrency", "HC"}, {"Balance", 400}});
    EXPECT_TRUE(reported);
    EXPECT_EQ(profile->currencies["HC"], 400);

    BackendManager::UpdateDisplayName("NEWNAME");
    transport.Succeed(BackendRequestName::UpdateDisplayName, {{"DisplayName", "NEWNAME"}});
    EXPECT_EQ(profile->displayName, "NEWNAME");
}

TEST_F(Writes, APurchaseLowersTheBalanceOncePerPricedInstance)
{
    profile->UpdateCurrency("HC", 300);
    ItemList bought;
    BackendManager::PurchaseItem("Items", "ItemContainerReward", "HC", 50,
                                 [&](bool ok, const ItemList& items)
                                 {
                                     EXPECT_TRUE(ok);
                                     bought = items;
                                 });
    Json priced = Item("ItemContainerReward", "p1", "Container", "Items", 1);
    priced["UnitCurrency"] = "HC";
    priced["UnitPrice"] = 50;
    transport.Succeed(BackendRequestName::PurchaseItem,
                      {{"Items", {priced, Item("ItemContainerReward", "p2", "Container", "Items", 1)}}});
    EXPECT_EQ(bought.size(), 2u);
    EXPECT_EQ(profile->currencies["HC"], 250);
    EXPECT_EQ(profile->inventory.size(), 2u);
}

TEST_F(Writes, EachContainerUnlockReportsToItsOwnCallback)
{
    std::vector<std::string> reports;
    int increases = 0;
    BackendManager::onIncreaseCurrency.Add([&](const std::string&, std::uint32_t) { ++increases; });
    BackendManager::OpenContainer(
        "b1",
        [&](bool ok, const ItemList& items, const BackendManager::GrantedCurrencyMap& currencies)
        {
            reports.push_back("b1 " + std::to_string(ok) + " " + std::to_string(items.size()) + " " +
                              std::to_string(currencies.size()));
        });
    BackendManager::OpenContainer("b2",
                                  [&](bool ok, const ItemList&, const BackendManager::GrantedCurrencyMap&)
                                  { reports.push_back("b2 " + std::to_string(ok)); });
    transport.Fail(BackendRequestName::UnlockContainerInstance);
    transport.Succeed(BackendRequestName::UnlockContainerInstance,
                      {{"UnlockedItemInstanceId", "b2"}, {"GrantedItems", Json::array()}});
    EXPECT_EQ(reports, (std::vector<std::string>{"b1 0 0 0", "b2 1"}));
    EXPECT_EQ(increases, 0);

    profile->UpdateCurrency("HC", 10);
    BackendManager::OpenContainer("b3", nullptr);
    transport.Succeed(BackendRequestName::UnlockContainerInstance,
                      {{"UnlockedItemInstanceId", "b3"},
                       {"GrantedItems", {Item("StarterPackLock", "l1", "Lock", "InAppPurchases")}},
                       {"VirtualCurrency", {{"HC", 500}}}});
    EXPECT_EQ(profile->currencies["HC"], 510);
    EXPECT_NE(profile->GetItemByName("InAppPurchases", "", "StarterPackLock"), nullptr);
}

TEST_F(Writes, PricesBecomeCentsExactlyAndTruncated)
{
    struct Case
    {
        std::string text;
        double binary;
        std::optional<std::uint32_t> cents;
    };
    for (const Case& c : {Case{"1.13", 1.13, 113}, Case{"4.99", 4.99, 499}, Case{"0.995", 0.995, 99},
                          Case{"0.57", 0.57, 57}, Case{"19.99", 19.99, 1999}, Case{"2.29", 2.29, 229},
                          Case{"3", 3.0, 300}, Case{"-1", -1.0, std::nullopt}, Case{"", 1e300, std::nullopt}})
    {
        EXPECT_EQ(BackendManager::PriceInCents(c.text), c.text.empty() ? std::nullopt : c.cents) << c.text;
        EXPECT_EQ(BackendManager::PriceInCents(c.binary), c.cents) << c.binary;
    }
    for (const char* refused : {"1.", ".5", "1,99", "4.99 ", "1e2"})
        EXPECT_EQ(BackendManager::PriceInCents(std::string_view(refused)), std::nullopt) << refused;
}

std::string Receipt(const std::string& orderId)
{
    const Json data = {{"orderId", orderId},
                       {"packageName", "com.qzv.ostrelfane"},
                       {"productId", "com.qzv.ostrelfane.gems"},
                       {"purchaseTime", 1798552800000},
                       {"purchaseState", 0},
                       {"purchaseToken", "token"}};
    const Json payload = {{"json", data.dump()}, {"signature", "c2lnbmF0dXJl"}};
    return Json({{"Store", "GooglePlay"}, {"TransactionID", orderId}, {"Payload", payload.dump()}}).dump();
}

TEST_F(Writes, AStoreReceiptIsReadInItsThreeLayersAndReported)
{
    std::string error;
    const auto purchase = BackendManager::GooglePurchase::FromJson(Receipt("GPA.1"), error);
    ASSERT_TRUE(purchase) << error;
    EXPECT_EQ(purchase->PayloadData.JsonData.orderId, "GPA.1");
    EXPECT_EQ(purchase->PayloadData.JsonData.purchaseTime, 1798552800000);

    ItemList fulfilled;
    BackendManager::ValidateGooglePlayPurchase({"com.qzv.ostrelfane.gems", Receipt("GPA.1"), "EUR", "4.99"},
                                               "InAppPurchases",
                                               [&](bool ok, const ItemList& items)
                                               {
                                                   EXPECT_TRUE(ok);
                                                   fulfilled = items;
                                               });
    const BackendRequest* sent = transport.Last(BackendRequestName::ValidateGooglePlayPurchase);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->argument["PurchasePrice"], 499);
    EXPECT_EQ(sent->argument["Signature"], "c2lnbmF0dXJl");
    EXPECT_EQ(sent->argument["ReceiptJson"], purchase->PayloadData.json);
    transport.Succeed(
        BackendRequestName::ValidateGooglePlayPurchase,
        {{"Fulfillments",
          {{{"FulfilledItems", {Item("com.qzv.ostrelfane.gems", "g1", "Inapp", "InAppPurchases", 1)}}}}}});
    EXPECT_EQ(fulfilled.size(), 1u);
    EXPECT_EQ(profile->inventory.count("g1"), 1u);
}

TEST_F(Writes, AnOrderThisAccountAlreadyHoldsIsToldApartFromAGrantAndFromAFailure)
{
    using Status = BackendManager::ReceiptStatus;
    const Json item = Item("com.qzv.ostrelfane.gems", "g1", "Inapp", "InAppPurchases", 1);
    struct Case
    {
        const char* what;
        Json answer;
        Status status;
        std::size_t items;
    };
    const Case cases[] = {
        {"a grant", {{"Fulfillments", {{{"FulfilledItems", {item}}}}}}, Status::Granted, 1},
        {"an order already held",
         {{"Fulfillments", Json::array()}, {"AlreadyRedeemed", true}},
         Status::AlreadyRedeemed,
         0},
        {"an order already held with items",
         {{"Fulfillments", {{{"FulfilledItems", {item}}}}}, {"AlreadyRedeemed", true}},
         Status::Failed,
         0},
        {"a flag that is not a flag",
         {{"Fulfillments", Json::array()}, {"AlreadyRedeemed", "yes"}},
         Status::Failed,
         0},
    };
    for (const Case& test : cases)
    {
        std::optional<Status> status;
        std::size_t items = 0;
        profile->inventory.clear();
        LogCapture log;
        BackendManager::ReportGooglePlayPurchase({"com.qzv.ostrelfane.gems", Receipt("GPA.1"), "EUR", "4.99"},
                                                 "InAppPurchases",
                                                 [&](Status reported, const ItemList& fulfilled)
                                                 {
                                                     status = reported;
                                                     items = fulfilled.size();
                                                 });
        transport.Succeed(BackendRequestName::ValidateGooglePlayPurchase, test.answer);
        EXPECT_EQ(status, test.status) << test.what;
        EXPECT_EQ(items, test.items) << test.what;
        EXPECT_EQ(profile->inventory.size(), test.items) << test.what;
    }

    // The shop's form reports true only for a grant made by its own report.
    std::optional<bool> reported;
    BackendManager::ValidateGooglePlayPurchase({"com.qzv.ostrelfane.gems", Receipt("GPA.1"), "EUR", "4.99"},
                                               "InAppPurchases",
                                               [&](bool ok, const ItemList&) { reported = ok; });
    transport.Succeed(BackendRequestName::ValidateGooglePlayPurchase,
                      {{"Fulfillments", Json::array()}, {"AlreadyRedeemed", true}});
    EXPECT_EQ(reported, false);
}

TEST_F(Writes, AnUnreadableReceiptIsRefusedOnTheNextFrameWithoutARequest)
{
    std::optional<bool> reported;
    BackendManager::ValidateGooglePlayPurchase(
        {"x", R"({"Store":"GooglePlay","Payload":"not json"})", "EUR", "1.00"}, "InAppPurchases",
        [&](bool ok, const ItemList&) { reported = ok; });
    EXPECT_FALSE(reported);
    BackendManager::Update(1);
    EXPECT_EQ(reported, false);
    EXPECT_EQ(transport.Count(BackendRequestName::ValidateGooglePlayPurchase), 0u);
}

TEST_F(Writes, PurchaseAndReceiptShareOneSlot)
{
    std::vector<std::string> reports;
    BackendManager::ValidateGooglePlayPurchase({"x", Receipt("GPA.2"), "EUR", "0.99"}, "InAppPurchases",
                                               [&](bool, const ItemList&) { reports.push_back("receipt"); });
    BackendManager::PurchaseItem("Items", "ItemContainerReward", "HC", 50,
                                 [&](bool, const ItemList&) { reports.push_back("purchase"); });
    transport.Fail(BackendRequestName::ValidateGooglePlayPurchase);
    transport.Fail(BackendRequestName::PurchaseItem);
    EXPECT_EQ(reports, (std::vector<std::string>{"purchase", "purchase"}));
}

} // namespace
} // namespace ostrel::testing
