/*
 * Follows purchases from the charge to the granted items: buying with virtual currency, unlocking
 * containers and bundles, and redeeming signed store receipts. Each test starts with a new
 * account, and most make an attempt and then read balances and inventory back through further
 * requests, so that a refusal is shown to have changed nothing. Receipts are signed with the key
 * in the service's own data folder, and the signature covers the exact receipt text. The last test
 * runs purchases from several threads and then through the in-process transport.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/io/Log.h"

#include "services/backend/InProcessTransport.h"
#include "services/backend/ReceiptKey.h"
#include "tests/services/backend/BackendFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;
using Code = BackendError::Code;

class PurchasesTest : public BackendFixture
{
protected:
    // The account is created after the base set-up, so each test begins logged in with 1000 SC and
    // 300 HC. The amounts expected below are worked out from these.
    void SetUp() override
    {
        BackendFixture::SetUp();
        NewAccount();
    }

    // The price is passed as JSON rather than as a number so that a test can also send text, a
    // negative value or one that is far too large.
    BackendAnswer Buy(const std::string& version, const std::string& itemId, const std::string& currency,
                      Json price)
    {
        return Call(BackendRequestName::PurchaseItem, {{"CatalogVersion", version},
                                                       {"ItemId", itemId},
                                                       {"VirtualCurrency", currency},
                                                       {"Price", std::move(price)}});
    }

    BackendAnswer Unlock(const std::string& instanceId)
    {
        return Call(BackendRequestName::UnlockContainerInstance, {{"ContainerItemInstanceId", instanceId}});
    }

    // Returns the receipt as text. The same string has to go to both Sign and Validate, because
    // the signature covers its bytes and not its meaning. State 0 is a completed purchase, and the
    // token follows from the order id, so two orders do not share one.
    std::string Receipt(const std::string& orderId, const std::string& productId, int state = 0,
                        const std::string& package = "com.qzv.ostrelfane")
    {
        return Json{{"orderId", orderId},     {"packageName", package},
                    {"productId", productId}, {"purchaseTime", kTestNow},
                    {"purchaseState", state}, {"purchaseToken", "token-" + orderId}}
            .dump();
    }

    BackendAnswer Validate(const std::string& receipt, const std::string& signature,
                           const std::string& version = "InAppPurchases")
    {
        return Call(BackendRequestName::ValidateGooglePlayPurchase, {{"CatalogVersion", version},
                                                                     {"CurrencyCode", "EUR"},
                                                                     {"PurchasePrice", 499},
                                                                     {"ReceiptJson", receipt},
                                                                     {"Signature", signature}});
    }

    // Loads the key from the folder the service runs on, so the result is a signature the service
    // accepts. Tests that want a bad signature pass their own text instead.
    std::string Sign(const std::string& receipt)
    {
        std::string error;
        return ReceiptKey::LoadOrCreate(DataFolder(), error)->Sign(receipt);
    }
};

TEST_F(PurchasesTest, APurchaseChargesTheCatalogPriceAndMarksOnlyTheBoughtInstance)
{
    // The account has 300 HC, so 100 are left after the price of 200.
    const Json items = Buy("InAppPurchases", "com.qzv.ostrelfane.starterpack", "HC", 200).Result()["Items"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["ItemClass"], "Bundle");
    EXPECT_EQ(items[0]["RemainingUses"], 1);
    EXPECT_EQ(items[0]["UsesIncrementedBy"], 1);
    EXPECT_EQ(items[0]["UnitCurrency"], "HC");
    EXPECT_EQ(items[0]["UnitPrice"], 200);
    EXPECT_EQ(Balance("HC"), 100);
    // The price paid belongs to the purchase answer; the same item read back from the inventory
    // does not carry it.
    EXPECT_FALSE(FindItem("com.qzv.ostrelfane.starterpack").contains("UnitCurrency"));
    EXPECT_FALSE(FindItem("Wei").is_object()) << "contents come with the unlock, not the purchase";
}

TEST_F(PurchasesTest, PurchasesThatDoNotMatchTheCatalogOrBalanceChangeNothing)
{
    struct Case
    {
        const char* what;
        std::string version, item, currency;
        Json price;
        Code code;
    };
    // The rows vary a valid purchase, one ItemContainerReward from Items for 50 HC. Well-formed
    // requests that do not fit the catalog are Refused; values of the wrong type, range or form,
    // and a catalog name that does not exist, are InvalidArgument.
    const Case refused[] = {
        {"a lower price", "Items", "ItemContainerReward", "HC", 49, Code::Refused},
        {"a higher price", "Items", "ItemContainerReward", "HC", 51, Code::Refused},
        {"an unlisted currency", "Items", "ItemContainerReward", "SC", 50, Code::Refused},
        {"an item that is not sold", "Items", "Sword_Rare", "HC", 0, Code::Refused},
        {"an unknown item", "Items", "GoldenGoose", "HC", 50, Code::Refused},
        {"the wrong catalog", "InAppPurchases", "ItemContainerReward", "HC", 50, Code::Refused},
        {"an unknown catalog", "Hidden", "ItemContainerReward", "HC", 50, Code::InvalidArgument},
        {"a negative price", "Items", "ItemContainerReward", "HC", -50, Code::InvalidArgument},
        {"a huge price", "Items", "ItemContainerReward", "HC", 1e12, Code::InvalidArgument},
        {"a price as text", "Items", "ItemContainerReward", "HC", "50", Code::InvalidArgument},
        {"a quoted id", "Items", "Item'); DROP TABLE items;--", "HC", 50, Code::InvalidArgument},
    };
    for (const Case& test : refused)
    {
        const BackendAnswer answer = Buy(test.version, test.item, test.currency, test.price);
        ASSERT_FALSE(answer.IsSuccess()) << test.what;
        EXPECT_EQ(answer.Error().code, test.code) << test.what << ": " << answer.Error().report;
    }
    // Six purchases at 50 use up exactly the 300 HC. Had one of the rows above been charged, the
    // sixth would fail here.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Buy("Items", "ItemContainerReward", "HC", 50).IsSuccess());
    const BackendAnswer broke = Buy("Items", "ItemContainerReward", "HC", 50);
    ASSERT_FALSE(broke.IsSuccess());
    EXPECT_EQ(broke.Error().report, "insufficient HC balance");
    EXPECT_EQ(Balance("HC"), 0);
    EXPECT_EQ(FindItem("ItemContainerReward")["RemainingUses"], 6) << "bought packs stack";
}

TEST_F(PurchasesTest, AContainerUnlockDrawsItsCardsAndSpendsOneUse)
{
    // The second pack joins the first one's stack, so one instance id stands for two uses.
    Buy("Items", "ItemContainerReward", "HC", 50);
    Buy("Items", "ItemContainerReward", "HC", 50);
    const std::string container = FindItem("ItemContainerReward")["ItemInstanceId"].get<std::string>();
    const Json result = Unlock(container).Result();
    EXPECT_EQ(result["UnlockedItemInstanceId"], container);
    ASSERT_EQ(result["GrantedItems"].size(), 3u);
    // The draw is random, so either card is accepted. Three draws from two ids must repeat at
    // least one of them, yet each draw is listed on its own with an increment of 1.
    for (const Json& item : result["GrantedItems"])
    {
        EXPECT_TRUE(item["ItemId"] == "Sword_Rare" || item["ItemId"] == "Helm_Rare") << item.dump();
        EXPECT_EQ(item["UsesIncrementedBy"], 1);
        EXPECT_EQ(item["CustomData"], (Json{{"level", "0"}, {"xp", "0"}}));
    }
    EXPECT_EQ(result["VirtualCurrency"], (Json{{"SC", 100}})) << "amounts, not balances";
    // 1000 SC at the start plus the 100 from the pack.
    EXPECT_EQ(Balance("SC"), 1100);
    // Of two uses one is left. The next unlock takes the last one and removes the instance, so a
    // third try with the same id has nothing to open.
    EXPECT_EQ(FindItem("ItemContainerReward")["RemainingUses"], 1);
    ASSERT_TRUE(Unlock(container).IsSuccess());
    EXPECT_TRUE(FindItem("ItemContainerReward").is_null()) << "the last use removes the instance";
    EXPECT_EQ(Unlock(container).Error().code, Code::Refused);
}

TEST_F(PurchasesTest, AStoreBundleGrantsItsOfferWithTheRarityOfTheCampaignPosition)
{
    // World 20 is global level index 100: "%0" reads "Epic".
    Prepare({{"userData", {{"currentWorld", "20"}}}});
    // The instance id in the purchase answer is what the unlock below needs.
    const Json bought =
        Buy("InAppPurchases", "com.qzv.ostrelfane.starterpack", "HC", 200).Result()["Items"][0];
    const Json result = Unlock(bought["ItemInstanceId"].get<std::string>()).Result();
    std::vector<std::string> granted;
    for (const Json& item : result["GrantedItems"])
        granted.push_back(item["ItemId"].get<std::string>());
    // The order is compared as well: the hero, the equipment and then the lock. The sword's id
    // shows that the placeholder in the offer was filled with the rarity for the prepared world.
    EXPECT_EQ(granted, (std::vector<std::string>{"Wei", "Sword_Epic", "StarterPackLock"}));
    EXPECT_EQ(result["GrantedItems"][0]["UsesIncrementedBy"], 10);
    EXPECT_EQ(result["VirtualCurrency"], (Json{{"HC", 500}}));
    // 300 at the start, less 200 for the bundle, plus the 500 inside it.
    EXPECT_EQ(Balance("HC"), 600);
    EXPECT_FALSE(FindItem("StarterPackLock").contains("RemainingUses")) << "a lock is durable";
    EXPECT_EQ(FindItem("Wei")["RemainingUses"], 10);
    EXPECT_TRUE(FindItem("com.qzv.ostrelfane.starterpack").is_null());
    const BackendAnswer login = Login("device-0001", false);
    // The hero from the bundle must appear as a character beside the starting one, and not just as
    // an inventory item.
    EXPECT_EQ(login.Result()["InfoResultPayload"]["CharacterList"].size(), 2u)
        << "the bundle's hero is owned";
}

TEST_F(PurchasesTest, AStoreItemPerRarityTakesItsOwnRarityAndNoLockWithADailyLimit)
{
    // The account is still at the start of the campaign, where a placeholder would give Rare. The
    // granted swords are Epic, so the rarity was taken from the store item's own id.
    const Json bought = Buy("InAppPurchases", "Chest_Epic", "HC", 100).Result()["Items"][0];
    const Json result = Unlock(bought["ItemInstanceId"].get<std::string>()).Result();
    ASSERT_EQ(result["GrantedItems"].size(), 2u);
    EXPECT_EQ(result["GrantedItems"][0]["ItemId"], "Sword_Epic") << "not the campaign position's Rare";
    EXPECT_EQ(result["GrantedItems"][1]["ItemId"], "Sword_Epic");
    EXPECT_TRUE(result["VirtualCurrency"].empty());
    // This offer is held back by its daily limit, so it leaves no lasting lock in the inventory as
    // the starter pack does.
    EXPECT_TRUE(FindItem("StarterPackLock").is_null());
}

TEST_F(PurchasesTest, AnOfferWithADailyLimitIsRefusedBeforeChargingOnceTheLimitIsBought)
{
    const Json first = Buy("InAppPurchases", "Chest_Epic", "HC", 100).Result()["Items"][0];
    ASSERT_TRUE(Unlock(first["ItemInstanceId"].get<std::string>()).IsSuccess());
    // The balance is 200 and the price 100, so money cannot be the reason for this refusal; the
    // limit is.
    const BackendAnswer again = Buy("InAppPurchases", "Chest_Epic", "HC", 100);
    ASSERT_FALSE(again.IsSuccess());
    EXPECT_EQ(again.Error().code, Code::Refused);
    EXPECT_EQ(Balance("HC"), 200) << "a refused purchase charges nothing";

    // A full day later the session has expired too, hence the login before the next purchase.
    now += 24 * 3'600'000;
    Login("device-0001", false);
    EXPECT_TRUE(Buy("InAppPurchases", "Chest_Epic", "HC", 100).IsSuccess()) << "the limit is a day's";
}

TEST_F(PurchasesTest, AStoreCatalogWhoseLimitedOfferCannotBeCountedIsRefused)
{
    const Json uncountable = Json::parse(R"([{"ItemId":"Chest_Epic","ItemClass":"Container","UsageCount":1,
        "VirtualCurrencyPrices":{"HC":100}}])");
    // The same catalog is tried in two ways: as an upload to the running service here, and as a
    // content file read at opening further down. Both have to refuse it, or a bad catalog could
    // get in by the other way.
    const BackendAnswer upload = m_service->ReplaceCatalog("InAppPurchases", uncountable);
    ASSERT_FALSE(upload.IsSuccess());
    EXPECT_EQ(upload.Error().code, Code::InvalidArgument);
    EXPECT_TRUE(Buy("InAppPurchases", "Chest_Epic", "HC", 100).IsSuccess()) << "the old catalog stays";

    BackendContentWriter(ContentFolder()).Catalog("InAppPurchases", uncountable);
    std::string error;
    // The running service still uses this data folder. The check that the message names the item
    // shows that the catalog stopped the opening, not the shared folder.
    EXPECT_EQ(BackendService::Open({DataFolder(), ContentFolder(), [this] { return now; }}, error), nullptr);
    EXPECT_NE(error.find("Chest_Epic"), std::string::npos) << error;
}

TEST_F(PurchasesTest, ARewardNamingAMonsterIsTheServersFaultAndGrantsNothing)
{
    LogCapture log;
    // The first offer is valid and is listed before the faulty one. That the sword is missing
    // afterwards shows that the whole request was undone, not just the offer that failed.
    const BackendAnswer answer = Call("TestSetUp", {{"offers", {"Item:Sword_Rare", "Character:Goblin:1"}}});
    ASSERT_FALSE(answer.IsSuccess());
    // The player sent nothing wrong, so the code is Internal and not Refused or InvalidArgument.
    EXPECT_EQ(answer.Error().code, Code::Internal);
    EXPECT_TRUE(log.Contains("Goblin")) << "content faults are logged for the authors";
    EXPECT_TRUE(FindItem("Sword_Rare").is_null());
    EXPECT_TRUE(FindItem("Goblin").is_null());
}

TEST_F(PurchasesTest, OnlyOwnedUntimedContainersUnlock)
{
    EXPECT_EQ(
        Unlock(FindItem("CharacterContainerReward")["ItemInstanceId"].get<std::string>()).Error().report,
        "this pack opens in the vault");
    EXPECT_EQ(Unlock(FindItem("Theos")["ItemInstanceId"].get<std::string>()).Error().report,
              "the item is not a container");
    // The refused unlock above must not spend a use of the hero.
    EXPECT_EQ(FindItem("Theos")["RemainingUses"], 1);
    // The gems are granted directly, without a receipt, because the test needs just an instance of
    // an item that is consumed.
    const std::string gems =
        Prepare({{"offers", {"Item:com.qzv.ostrelfane.gems"}}})["GrantedItems"][0]["ItemInstanceId"];
    EXPECT_EQ(Unlock(gems).Error().report, "this store item is consumed, not unlocked");
    // An id of valid form that the account does not own is Refused; an empty or absent id is
    // InvalidArgument.
    EXPECT_EQ(Unlock("0123456789abcdef").Error().code, Code::Refused);
    EXPECT_EQ(Unlock("").Error().code, Code::InvalidArgument);
    EXPECT_EQ(Call(BackendRequestName::UnlockContainerInstance, Json::object()).Error().code,
              Code::InvalidArgument);
}

TEST_F(PurchasesTest, ASignedReceiptGrantsItsProductOnce)
{
    const std::string receipt = Receipt("GPA.3301-0001", "com.qzv.ostrelfane.gems");
    const BackendAnswer answer = Validate(receipt, Sign(receipt));
    ASSERT_TRUE(answer.IsSuccess()) << answer.Error().report;
    const Json fulfilled = answer.Result()["Fulfillments"][0]["FulfilledItems"];
    ASSERT_EQ(fulfilled.size(), 1u);
    EXPECT_EQ(fulfilled[0]["ItemId"], "com.qzv.ostrelfane.gems");
    EXPECT_EQ(fulfilled[0]["RemainingUses"], 1);

    // The same account again (its confirmation to the store was lost): told, granted nothing.
    const BackendAnswer replay = Validate(receipt, Sign(receipt));
    ASSERT_TRUE(replay.IsSuccess()) << replay.Error().report;
    EXPECT_EQ(replay.Result(), (Json{{"Fulfillments", Json::array()}, {"AlreadyRedeemed", true}}));
    EXPECT_EQ(FindItem("com.qzv.ostrelfane.gems")["RemainingUses"], 1);
    // The first answer need not contain the flag at all; value() then returns the default, false.
    EXPECT_FALSE(answer.Result().value("AlreadyRedeemed", false));

    // A new order id is needed, because the first one is already redeemed.
    const std::string noAds = Receipt("GPA.3301-0002", "com.qzv.ostrelfane.noads");
    const Json durable = Validate(noAds, Sign(noAds)).Result()["Fulfillments"][0]["FulfilledItems"][0];
    EXPECT_EQ(durable["ItemClass"], "NoAds");
    EXPECT_FALSE(durable.contains("RemainingUses")) << "the no-ads product is never consumed";
}

TEST_F(PurchasesTest, AnOrderRedeemedByOneAccountIsRefusedToAnother)
{
    const std::string receipt = Receipt("GPA.3301-0003", "com.qzv.ostrelfane.gems");
    ASSERT_TRUE(Validate(receipt, Sign(receipt)).IsSuccess());

    // From here the requests run as the second account. The receipt and its signature are still
    // valid, so the refusal comes from the order having been redeemed by someone else.
    NewAccount("device-0002");
    const BackendAnswer replay = Validate(receipt, Sign(receipt));
    ASSERT_FALSE(replay.IsSuccess());
    EXPECT_EQ(replay.Error().code, Code::Refused);
    EXPECT_EQ(replay.Error().report, "this order was already redeemed");
    EXPECT_TRUE(FindItem("com.qzv.ostrelfane.gems").is_null());

    Login("device-0001", false);
    // Back on the account that redeemed the order, the same order id now names another product.
    // The signature is good for this text, so the request has to be refused and not answered as a
    // harmless repeat.
    const std::string otherProduct = Receipt("GPA.3301-0003", "com.qzv.ostrelfane.noads");
    const BackendAnswer mismatch = Validate(otherProduct, Sign(otherProduct));
    ASSERT_FALSE(mismatch.IsSuccess()) << "an order id names one product";
    EXPECT_EQ(mismatch.Error().code, Code::Refused);
}

TEST_F(PurchasesTest, ForgedOrForeignReceiptsGrantNothing)
{
    const std::string good = Receipt("GPA.1", "com.qzv.ostrelfane.gems");
    struct Case
    {
        const char* what;
        std::string receipt;
        std::string signature;
        Code code;
    };
    // An empty signature is a marker for the loop below, which then signs the receipt properly.
    // Those rows are refused for what the receipt says; the first two, which bring their own
    // signature, are refused for the signature.
    const Case refused[] = {
        {"a signature of another receipt", good, Sign(Receipt("GPA.2", "com.qzv.ostrelfane.gems")),
         Code::Refused},
        {"a signature under another key", good, std::string(64, 'a'), Code::Refused},
        {"another app", Receipt("GPA.3", "com.qzv.ostrelfane.gems", 0, "com.other.app"), "", Code::Refused},
        {"a pending purchase", Receipt("GPA.4", "com.qzv.ostrelfane.gems", 1), "", Code::Refused},
        {"an unknown product", Receipt("GPA.5", "com.qzv.ostrelfane.gold"), "", Code::Refused},
        {"a receipt that is not an object", "[1,2]", "", Code::InvalidArgument},
        {"an unknown receipt field", R"({"orderId":"GPA.6","bonus":1})", "", Code::InvalidArgument},
        {"a quoted order id", Receipt("GPA'7", "com.qzv.ostrelfane.gems"), "", Code::InvalidArgument},
    };
    for (const Case& test : refused)
    {
        const std::string signature = test.signature.empty() ? Sign(test.receipt) : test.signature;
        const BackendAnswer answer = Validate(test.receipt, signature);
        ASSERT_FALSE(answer.IsSuccess()) << test.what;
        EXPECT_EQ(answer.Error().code, test.code) << test.what << ": " << answer.Error().report;
    }
    EXPECT_TRUE(FindItem("com.qzv.ostrelfane.gems").is_null());
    // This receipt was refused twice above with wrong signatures. If an order were recorded before
    // its signature is checked, the paying player would now be turned away.
    const BackendAnswer later = Validate(good, Sign(good));
    EXPECT_TRUE(later.IsSuccess()) << "a refused attempt does not use up the order";
}

TEST_F(PurchasesTest, ASignedReceiptGrantsOnlyAStoreProductFromTheStoreCatalog)
{
    struct Case
    {
        const char* productId;
        const char* version;
    };
    // Items of every catalog, but none of them sold by the store.
    for (const Case& test : {Case{"Sword_Rare", "Items"}, Case{"Sword_Rare", "InAppPurchases"},
                             Case{"Chest_Epic", "InAppPurchases"}, Case{"Theos", "Characters"}})
    {
        // Sword_Rare is tried with two catalog names, so the name is part of the order id and
        // neither try can count as a repeat of the other.
        const std::string receipt =
            Receipt(std::string("GPA.9-") + test.productId + test.version, test.productId);
        const BackendAnswer answer = Validate(receipt, Sign(receipt), test.version);
        ASSERT_FALSE(answer.IsSuccess()) << test.productId << " in " << test.version;
        EXPECT_EQ(answer.Error().code, Code::Refused);
    }
    EXPECT_TRUE(FindItem("Sword_Rare").is_null());
    EXPECT_TRUE(FindItem("Chest_Epic").is_null());

    const std::string gems = Receipt("GPA.9-gems", "com.qzv.ostrelfane.gems");
    // The request names the wrong catalog, yet the gems are granted from InAppPurchases: the
    // catalog named by the caller does not decide where a store product is looked up.
    const BackendAnswer granted = Validate(gems, Sign(gems), "Items");
    ASSERT_TRUE(granted.IsSuccess()) << granted.Error().report;
    EXPECT_EQ(FindItem("com.qzv.ostrelfane.gems")["CatalogVersion"], "InAppPurchases");
}

TEST_F(PurchasesTest, InterleavedRequestsOnOneAccountKeepBalancesExact)
{
    // 300 + 9700 gives 10,000 HC, enough for the 100 purchases by the threads and the 100 through
    // the transport, at 50 each.
    Prepare({{"add", {{"HC", 9700}}}});
    ASSERT_EQ(Balance("HC"), 10000);
    std::vector<std::thread> threads;
    // Four threads may add to this at the same time, so a plain int would be a data race.
    std::atomic<int> failures = 0;
    // The thread number is captured by value: by the time a thread reads it, the loop variable may
    // have changed or be gone.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 25; ++i)
                {
                    const BackendAnswer bought = Buy("Items", "ItemContainerReward", "HC", 50);
                    // Odd threads read the inventory and even ones the balances, so reads of both
                    // kinds fall between the purchases of the other threads.
                    const BackendAnswer read = Call(t % 2 ? BackendRequestName::GetUserInventory
                                                          : BackendRequestName::GetUserVirtualCurrency);
                    if (!bought.IsSuccess() || !read.IsSuccess())
                        ++failures;
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    // 4 * 25 purchases at 50 cost 5000. If two requests had worked from the same old balance, one
    // charge would be lost and more than 5000 would be left; in the same way the stack would be
    // below 100.
    EXPECT_EQ(Balance("HC"), 5000);
    EXPECT_EQ(FindItem("ItemContainerReward")["RemainingUses"], 100);

    // The same stream through the game's transport, answered in order on the next frame.
    InProcessTransport transport(*m_service);
    int answered = 0;
    for (int i = 0; i < 100; ++i)
        transport.Send({BackendRequestName::PurchaseItem,
                        {{"CatalogVersion", "Items"},
                         {"ItemId", "ItemContainerReward"},
                         {"VirtualCurrency", "HC"},
                         {"Price", 50}},
                        ticket},
                       [&answered](const BackendAnswer& answer) { answered += answer.IsSuccess() ? 1 : 0; });
    // One update must deliver all 100 answers. The remaining 5000 HC pay for exactly these
    // purchases, so a single request charged twice would leave a later one without money and
    // `answered` below 100.
    transport.Update(1);
    EXPECT_EQ(answered, 100);
    EXPECT_EQ(Balance("HC"), 0);
    // 100 packs from the threads and 100 from the transport are in the same stack.
    EXPECT_EQ(FindItem("ItemContainerReward")["RemainingUses"], 200);
}

} // namespace
} // namespace ostrel::testing
