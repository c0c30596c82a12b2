// Store purchases end to end: the store stand-in, the purchase facade, the backend client and the
// real backend stand-in on its own database, with the shop's steps after a purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/online/BackendPurchaseReceiptReport.h"
#include "services/backend/BackendService.h"
#include "services/backend/InProcessTransport.h"
#include "tests/progression/online/PurchasingFixture.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

class PurchasingWithBackend : public PurchasingFixture
{
protected:
    void SetUp() override
    {
        PurchasingFixture::SetUp();
        std::string error;
        backend = BackendService::Open({data.path(),
                                        ContentFolder::Path() / "backend",
                                        {},
                                        [] { return 7u; },
                                        ContentFolder::Path() / "store/products.json"},
                                       error);
        ASSERT_TRUE(backend) << error;
        transport = std::make_unique<InProcessTransport>(*backend);
        BackendManager::Reset();
        BackendManager::SetTransport(transport.get());
        Platform::Use(std::make_unique<FixedDeviceId>("device-purchases"));
        ApplicationInfo::Set("1.0", "com.qzv.ostrelfane");
        catalogManager = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        TrackGrants();
    }

    void TrackGrants()
    {
        BackendManager::onGetPlayerItemData.Add([this](const ItemInstance& item)
                                                { granted.push_back(item.ItemId); });
    }

    // The backend client as the next launch finds it: logged out, with only the game's wiring.
    void RestartClient()
    {
        BackendManager::Reset();
        TrackGrants();
    }

    void TearDown() override
    {
        BackendManager::Reset();
        BackendManager::SetTransport(nullptr);
        Platform::UseStandIns();
        PurchasingFixture::TearDown();
    }

    void Frames(int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            engine.Step();
            BackendManager::Update(engine.time().frameCount);
            StorePurchasingAgent::Update();
        }
    }

    void Login()
    {
        bool done = false;
        BackendManager::onLoadingFinished.Add([&done](bool success, const std::string&)
                                              { done = done || success; });
        BackendManager::Initialise("");
        for (int i = 0; i < 200 && !done; ++i)
            Frames(1);
        ASSERT_TRUE(done);
        // Only grants after the loading count: the loading reports the whole inventory.
        granted.clear();
    }

    // Whether the game keeps running until the shop confirms the purchase to the store.
    enum class Confirmation
    {
        Sent,
        LostInACrash,
    };

    // The shop's steps after the store reports a bought product: report the receipt, confirm the
    // purchase once the backend granted it, then open what was granted.
    void ShopValidates(const PurchaseEvent& event, Confirmation confirmation = Confirmation::Sent)
    {
        ASSERT_EQ(event.type, PurchaseEvent::Status::Success);
        ASSERT_TRUE(event.product && event.product->hasReceipt());
        const StoreProduct& product = *event.product;
        const auto item = catalogManager->itemCatalog.find(product.definition.id);
        ASSERT_NE(item, catalogManager->itemCatalog.end());
        BackendManager::ValidateGooglePlayPurchase(
            {product.definition.id, product.receipt, product.metadata.isoCurrencyCode,
             product.metadata.localizedPrice},
            item->second.catalogVersion,
            [this, confirmation, id = product.definition.id](bool success,
                                                             const BackendManager::ItemList& items)
            {
                validations.push_back(success);
                if (!success)
                    return;
                if (confirmation == Confirmation::Sent)
                    Zembrin::PurchasingManager::ConfirmPurchase(id);
                for (const ItemInstance& instance : items)
                {
                    if (instance.ItemClass == "Inapp")
                        BackendManager::ConsumeInappItem(
                            instance.ItemInstanceId, [this](bool ok, const BackendManager::ItemList&,
                                                            const CurrencyMap&) { opened.push_back(ok); });
                    if (instance.ItemClass == "Bundle")
                        BackendManager::OpenContainer(instance.ItemInstanceId,
                                                      [this](bool ok, const BackendManager::ItemList&,
                                                             const BackendManager::GrantedCurrencyMap&)
                                                      { opened.push_back(ok); });
                }
            });
        Frames(5);
    }

    std::int32_t Balance(const std::string& code) const
    {
        const auto found = profile->currencies.find(code);
        return found == profile->currencies.end() ? 0 : found->second;
    }

    Engine engine;
    std::unique_ptr<BackendService> backend;
    std::unique_ptr<InProcessTransport> transport;
    CatalogManager* catalogManager = nullptr;
    PlayerProfileManager* profile = nullptr;
    std::vector<std::string> granted;
    std::vector<bool> validations;
    std::vector<bool> opened;
};

TEST_F(PurchasingWithBackend, BuyingTheStarterPackIsValidatedConfirmedAndOpened)
{
    Login();
    StartStore();
    const std::int32_t gems = Balance("HC");
    Buy(kStarterPack);
    ASSERT_EQ(events.size(), 1u);
    ShopValidates(events[0]);

    EXPECT_EQ(validations, std::vector<bool>{true});
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_NE(std::find(granted.begin(), granted.end(), kStarterPack), granted.end());
    EXPECT_EQ(Balance("HC"), gems + 500);
    // Attributed with the grant, once.
    ASSERT_EQ(attributions.events.size(), 1u);
    EXPECT_EQ(attributions.events[0],
              (std::map<std::string, std::string>{{"revenue", "4.99"},
                                                  {"currency", "EUR"},
                                                  {"quantity", "1"},
                                                  {"content_id", kStarterPack},
                                                  {"order_id", events[0].product->transactionID},
                                                  {"receipt_id", events[0].product->transactionID}}));
}

TEST_F(PurchasingWithBackend, AGemPackIsOpenedAsAContainer)
{
    Login();
    StartStore();
    const std::int32_t gems = Balance("HC");
    Buy(kSmallGems);
    ASSERT_EQ(events.size(), 1u);
    ShopValidates(events[0]);
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_EQ(Balance("HC"), gems + 100);
}

TEST_F(PurchasingWithBackend, AReplayedOrATamperedReceiptGrantsNothing)
{
    Login();
    StartStore();
    Buy(kSmallGems);
    ASSERT_EQ(events.size(), 1u);
    const PurchaseEvent bought = events[0];
    ShopValidates(bought);
    ASSERT_EQ(validations, std::vector<bool>{true});
    const std::int32_t gems = Balance("HC");
    granted.clear();

    ShopValidates(bought);
    PurchaseEvent tampered = bought;
    const std::string signature = "\\\"signature\\\":\\\"";
    const std::size_t at = tampered.product->receipt.find(signature);
    ASSERT_NE(at, std::string::npos);
    char& digit = tampered.product->receipt[at + signature.size()];
    digit = digit == '0' ? '1' : '0';
    ShopValidates(tampered);

    EXPECT_EQ(validations, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Balance("HC"), gems);
}

TEST_F(PurchasingWithBackend, APurchaseLeftPendingIsGrantedOnceAfterTheNextLoading)
{
    StartStore();
    Buy(kStarterPack);
    ASSERT_EQ(store->pendingCount(), 1u);

    // The next launch: the store starts before the login, as the start-up does.
    BackendPurchaseReceiptReport report;
    NewRun(&report);
    StartStore();
    Frames(3);
    EXPECT_EQ(boughtIds, std::vector<std::string>{kStarterPack});
    EXPECT_EQ(store->pendingCount(), 1u);
    Login();
    Frames(5);
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(std::count(granted.begin(), granted.end(), kStarterPack), 1);

    BackendPurchaseReceiptReport nextReport;
    NewRun(&nextReport);
    StartStore();
    Frames(5);
    EXPECT_TRUE(boughtIds.empty());
}

TEST_F(PurchasingWithBackend, APurchaseGrantedBeforeACrashIsConfirmedAtTheNextLaunchWithoutAnotherGrant)
{
    Login();
    StartStore();
    const std::int32_t gems = Balance("HC");
    Buy(kSmallGems);
    ASSERT_EQ(events.size(), 1u);
    ShopValidates(events[0], Confirmation::LostInACrash);
    ASSERT_EQ(validations, std::vector<bool>{true});
    ASSERT_EQ(opened, std::vector<bool>{true});
    ASSERT_EQ(store->pendingCount(), 1u);
    ASSERT_EQ(std::count(granted.begin(), granted.end(), kSmallGems), 1);

    BackendPurchaseReceiptReport report;
    NewRun(&report);
    RestartClient();
    StartStore();
    Login();
    Frames(5);

    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(std::count(granted.begin(), granted.end(), kSmallGems), 0);
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_EQ(Balance("HC"), gems + 100);
    EXPECT_EQ(attributions.events.size(), 1u) << "only the grant is attributed";

    BackendPurchaseReceiptReport nextReport;
    NewRun(&nextReport);
    StartStore();
    EXPECT_TRUE(boughtIds.empty());
}

TEST_F(PurchasingWithBackend, APurchaseReDeliveredToAnotherAccountGrantsNothingAndStaysPending)
{
    Login();
    StartStore();
    Buy(kSmallGems);
    ASSERT_EQ(events.size(), 1u);
    ShopValidates(events[0], Confirmation::LostInACrash);
    ASSERT_EQ(store->pendingCount(), 1u);

    BackendPurchaseReceiptReport report;
    NewRun(&report);
    RestartClient();
    Platform::Use(std::make_unique<FixedDeviceId>("device-other"));
    StartStore();
    {
        LogCapture log;
        Login();
        const std::int32_t gems = Balance("HC");
        Frames(5);
        EXPECT_TRUE(testing::Logged(log, LogLevel::Info, {"already redeemed"}));
        EXPECT_TRUE(granted.empty());
        EXPECT_EQ(Balance("HC"), gems);
    }
    EXPECT_EQ(store->pendingCount(), 1u);
    EXPECT_EQ(attributions.events.size(), 1u);

    // Back on the account that holds the order, the purchase is confirmed.
    BackendPurchaseReceiptReport ownerReport;
    NewRun(&ownerReport);
    RestartClient();
    Platform::Use(std::make_unique<FixedDeviceId>("device-purchases"));
    StartStore();
    Login();
    Frames(5);
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_TRUE(granted.empty());
}

} // namespace
} // namespace ostrel::testing
