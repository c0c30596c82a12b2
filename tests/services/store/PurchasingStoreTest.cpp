#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ContentFolder.h"
#include "engine/io/Log.h"
#include "services/store/LocalStore.h"
#include "services/store/StoreCatalog.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDataDir.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr const char* kCatalog = R"({"packageName": "com.qzv.ostrelfane", "products": [
    {"id": "com.qzv.ostrelfane.starterpack", "type": "Consumable", "price": "4.99", "currency": "EUR",
     "priceText": "4,99 €"},
    {"id": "com.qzv.ostrelfane.noads", "type": "NonConsumable", "price": "2.99", "currency": "EUR",
     "priceText": "2,99 €"}]})";

constexpr const char* kStarter = "com.qzv.ostrelfane.starterpack";
constexpr const char* kNoAds = "com.qzv.ostrelfane.noads";

struct RecordingListener : AStoreListener
{
    void OnInitialized() override { events.push_back("ready"); }
    void OnInitializeFailed(const std::string& reason) override
    {
        events.push_back("start failed: " + reason);
    }
    void ProcessPurchase(const StoreProduct& product) override
    {
        events.push_back("bought: " + product.definition.id);
        bought.push_back(product);
    }
    void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) override
    {
        events.push_back("failed: " + product.definition.id + " " + reason);
    }

    std::vector<std::string> events;
    std::vector<StoreProduct> bought;
};

class Store : public ::testing::Test
{
protected:
    std::unique_ptr<LocalStore> MakeStore()
    {
        std::string error;
        std::optional<StoreCatalog> catalog = StoreCatalog::Parse(kCatalog, error);
        EXPECT_TRUE(catalog) << error;
        LocalStore::Settings settings;
        settings.catalog = *catalog;
        settings.dataFolder = data.path();
        settings.signer = [this](std::string_view purchaseData)
        {
            signedTexts.emplace_back(purchaseData);
            return std::string("sig") + std::to_string(signedTexts.size());
        };
        settings.confirmation = &player;
        settings.clockMs = [] { return std::int64_t{1'798'552'800'000}; };
        return std::make_unique<LocalStore>(std::move(settings));
    }

    // A started store with the two products declared, its start notifications delivered.
    std::unique_ptr<LocalStore> StartedStore(RecordingListener& into)
    {
        auto store = MakeStore();
        store->Initialize(into, {{kStarter, ProductDefinition::Type::Consumable},
                                 {kNoAds, ProductDefinition::Type::NonConsumable}});
        store->Update();
        return store;
    }

    testing::TempDataDir data;
    ScriptedPurchaseConfirmation player;
    RecordingListener listener;
    std::vector<std::string> signedTexts;
};

TEST(StoreCatalogTest, RefusesAnyBrokenProductAsAWhole)
{
    struct Case
    {
        const char* product;
        const char* error;
    };
    const Case cases[] = {
        {R"({"id":"a","type":"Subscription","price":"1","currency":"EUR","priceText":"1 €"})", "\"type\""},
        {R"({"id":"a","type":"Consumable","price":"4,99","currency":"EUR","priceText":"1 €"})", "\"price\""},
        {R"({"id":"a","type":"Consumable","price":"4.","currency":"EUR","priceText":"1 €"})", "\"price\""},
        {R"({"id":"a","type":"Consumable","price":".5","currency":"EUR","priceText":"1 €"})", "\"price\""},
        {R"({"id":"a","type":"Consumable","price":"-1","currency":"EUR","priceText":"1 €"})", "\"price\""},
        {R"({"id":"a","type":"Consumable","price":"1.23456","currency":"EUR","priceText":"1 €"})",
         "\"price\""},
        {R"({"id":"a","type":"Consumable","price":"1","currency":"eur","priceText":"1 €"})", "\"currency\""},
        {R"({"id":"a","type":"Consumable","price":"1","currency":"EUR"})", "\"priceText\""},
        {R"({"id":"","type":"Consumable","price":"1","currency":"EUR","priceText":"1 €"})", "\"id\""},
    };
    for (const Case& test : cases)
    {
        std::string error;
        const std::string text = std::string(R"({"packageName":"p","products":[)") + test.product + "]}";
        EXPECT_FALSE(StoreCatalog::Parse(text, error)) << test.product;
        EXPECT_NE(error.find(test.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(StoreCatalog::Parse(R"({"products":[]})", error));
    EXPECT_FALSE(StoreCatalog::Parse("not json", error));
    const std::string twice =
        R"({"id":"a","type":"Consumable","price":"1","currency":"EUR","priceText":"1 €"})";
    EXPECT_FALSE(
        StoreCatalog::Parse(R"({"packageName":"p","products":[)" + twice + "," + twice + "]}", error));
    EXPECT_NE(error.find("twice"), std::string::npos);
}

TEST(StoreCatalogTest, ShippedCatalogSellsOnlyWhatTheBackendCanGrant)
{
    std::string error;
    const std::optional<StoreCatalog> catalog = StoreCatalog::Load(ContentFolder::Path(), error);
    ASSERT_TRUE(catalog) << error;
    const Json rules = Json::parse(std::ifstream(ContentFolder::Path() / "backend" / "server-rules.json"));
    const Json inApps =
        Json::parse(std::ifstream(ContentFolder::Path() / "backend" / "catalogs" / "InAppPurchases.json"));
    EXPECT_EQ(catalog->packageName(), rules["packageName"].get<std::string>());
    ASSERT_NE(catalog->Find(kStarter), nullptr);
    ASSERT_NE(catalog->Find(kNoAds), nullptr);
    EXPECT_EQ(catalog->Find(kNoAds)->definition.type, ProductDefinition::Type::NonConsumable);
    for (const StoreCatalog::Entry& entry : catalog->entries())
    {
        bool sold = false;
        for (const Json& item : inApps["Catalog"])
            sold = sold || item["ItemId"] == entry.definition.id;
        EXPECT_TRUE(sold) << entry.definition.id;
    }
}

TEST_F(Store, AnswersItsStartOnALaterFrameAndKnowsOnlyWhatItSells)
{
    auto store = MakeStore();
    store->Initialize(listener, {{kStarter, ProductDefinition::Type::Consumable},
                                 {"com.qzv.ostrelfane.unknown", ProductDefinition::Type::Consumable}});
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(store->FindProduct(kStarter), nullptr);
    store->Update();
    EXPECT_EQ(listener.events, std::vector<std::string>{"ready"});
    ASSERT_NE(store->FindProduct(kStarter), nullptr);
    EXPECT_EQ(store->FindProduct(kStarter)->metadata.localizedPriceString, "4,99 €");
    EXPECT_EQ(store->FindProduct(kStarter)->metadata.localizedPrice, "4.99");
    EXPECT_EQ(store->FindProduct(kStarter)->metadata.isoCurrencyCode, "EUR");
    EXPECT_EQ(store->FindProduct("com.qzv.ostrelfane.unknown"), nullptr);
    EXPECT_EQ(store->FindProduct(kNoAds), nullptr);
}

TEST_F(Store, AScriptedStartFailureIsReportedOnceWithItsReason)
{
    auto store = MakeStore();
    store->FailNextStart("PurchasingUnavailable");
    store->Initialize(listener, {{kStarter, ProductDefinition::Type::Consumable}});
    store->Update();
    EXPECT_EQ(listener.events, std::vector<std::string>{"start failed: PurchasingUnavailable"});
    EXPECT_EQ(store->FindProduct(kStarter), nullptr);
    store->InitiatePurchase(kStarter);
    store->Update();
    EXPECT_EQ(listener.events.back(), "failed: com.qzv.ostrelfane.starterpack PurchasingUnavailable");

    store->Initialize(listener, {{kStarter, ProductDefinition::Type::Consumable}});
    store->Update();
    EXPECT_EQ(listener.events.back(), "ready");
}

TEST_F(Store, ABoughtProductCarriesASignedThreeLevelReceipt)
{
    auto store = StartedStore(listener);
    store->InitiatePurchase(kStarter);
    EXPECT_EQ(player.askedCount(), 1);
    EXPECT_EQ(listener.bought.size(), 0u);
    store->Update();
    ASSERT_EQ(listener.bought.size(), 1u);

    const StoreProduct& product = listener.bought[0];
    const Json receipt = Json::parse(product.receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    EXPECT_EQ(receipt["TransactionID"], product.transactionID);
    const Json payload = Json::parse(receipt["Payload"].get<std::string>());
    const std::string purchaseData = payload["json"].get<std::string>();
    ASSERT_EQ(signedTexts.size(), 1u);
    EXPECT_EQ(signedTexts[0], purchaseData);
    EXPECT_EQ(payload["signature"], "sig1");
    const Json data = Json::parse(purchaseData);
    EXPECT_EQ(data["orderId"], product.transactionID);
    EXPECT_EQ(data["packageName"], "com.qzv.ostrelfane");
    EXPECT_EQ(data["productId"], kStarter);
    EXPECT_EQ(data["purchaseTime"], 1'798'552'800'000);
    EXPECT_EQ(data["purchaseState"], 0);
    EXPECT_FALSE(data["purchaseToken"].get<std::string>().empty());
    EXPECT_EQ(store->pendingCount(), 1u);
}

TEST_F(Store, CancelledAndDeclinedPurchasesFailWithTheirReasonAndKeepNothing)
{
    auto store = StartedStore(listener);
    player.Push(LocalStore::Answer::Cancelled);
    player.Push(LocalStore::Answer::Failed);
    store->InitiatePurchase(kStarter);
    store->Update();
    store->InitiatePurchase(kStarter);
    store->Update();
    store->InitiatePurchase("com.qzv.ostrelfane.unknown");
    store->Update();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"ready", "failed: com.qzv.ostrelfane.starterpack UserCancelled",
                                        "failed: com.qzv.ostrelfane.starterpack PaymentDeclined",
                                        "failed: com.qzv.ostrelfane.unknown ProductUnavailable"}));
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_TRUE(signedTexts.empty());
}

TEST_F(Store, AProductIsNotChargedAgainWhileItsPurchaseWaitsForConfirmation)
{
    auto store = StartedStore(listener);
    store->InitiatePurchase(kStarter);
    store->InitiatePurchase(kNoAds);
    store->Update();
    store->InitiatePurchase(kStarter);
    store->Update();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"ready", "bought: com.qzv.ostrelfane.starterpack",
                                        "failed: com.qzv.ostrelfane.noads ExistingPurchasePending",
                                        "failed: com.qzv.ostrelfane.starterpack ExistingPurchasePending"}));
    EXPECT_EQ(player.askedCount(), 1);

    EXPECT_TRUE(store->ConfirmPendingPurchase(kStarter));
    EXPECT_FALSE(store->ConfirmPendingPurchase(kStarter));
    EXPECT_FALSE(store->FindProduct(kStarter)->hasReceipt());
    store->InitiatePurchase(kStarter);
    store->Update();
    ASSERT_EQ(listener.bought.size(), 2u);
    EXPECT_NE(listener.bought[0].transactionID, listener.bought[1].transactionID);
}

TEST_F(Store, AnUnconfirmedPurchaseComesBackAtTheNextStartUntilConfirmed)
{
    std::string transactionId;
    {
        RecordingListener first;
        auto store = StartedStore(first);
        store->InitiatePurchase(kStarter);
        store->Update();
        ASSERT_EQ(first.bought.size(), 1u);
        transactionId = first.bought[0].transactionID;
    }
    RecordingListener second;
    auto store = StartedStore(second);
    EXPECT_EQ(second.events, (std::vector<std::string>{"ready", "bought: com.qzv.ostrelfane.starterpack"}));
    ASSERT_EQ(second.bought.size(), 1u);
    EXPECT_EQ(second.bought[0].transactionID, transactionId);
    EXPECT_TRUE(store->ConfirmPendingPurchase(kStarter));

    RecordingListener third;
    StartedStore(third);
    EXPECT_EQ(third.events, std::vector<std::string>{"ready"});
}

TEST_F(Store, AnUnreadablePendingFileIsReportedAndDeliversNothing)
{
    std::ofstream(data.path() / LocalStore::kPendingFileName) << R"({"pending":[{"productId":42}]} trailing)";
    LogCapture log;
    StartedStore(listener);
    EXPECT_EQ(listener.events, std::vector<std::string>{"ready"});
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {LocalStore::kPendingFileName}));
}

TEST_F(Store, AnAnswerThatComesAfterTheStoreIsGoneIsDropped)
{
    struct LaterPlayer : LocalStore::APurchaseConfirmation
    {
        void Ask(const StoreProduct&, std::function<void(LocalStore::Answer)> answer) override
        {
            pending = std::move(answer);
        }
        std::function<void(LocalStore::Answer)> pending;
    } later;
    std::string error;
    LocalStore::Settings settings{*StoreCatalog::Parse(kCatalog, error),
                                  data.path(),
                                  [](std::string_view) { return std::string("sig"); },
                                  &later,
                                  {}};
    auto store = std::make_unique<LocalStore>(std::move(settings));
    store->Initialize(listener, {{kStarter, ProductDefinition::Type::Consumable}});
    store->Update();
    store->InitiatePurchase(kStarter);
    ASSERT_TRUE(later.pending);
    store.reset();
    later.pending(LocalStore::Answer::Bought);
    EXPECT_EQ(listener.events, std::vector<std::string>{"ready"});
}

} // namespace
} // namespace ostrel
