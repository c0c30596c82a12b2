#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "tests/progression/online/PurchasingFixture.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

// Answers each report with the next scripted result, on the next frame of the fixture.
class ScriptedReport : public APurchaseReceiptReport
{
public:
    void Report(const StoreProduct& product, std::function<void(bool)> done) override
    {
        reported.push_back(product);
        waiting.push_back(std::move(done));
    }
    void Answer(bool granted)
    {
        ASSERT_FALSE(waiting.empty());
        auto done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        done(granted);
    }

    std::vector<StoreProduct> reported;
    std::vector<std::function<void(bool)>> waiting;
};

using Purchasing = PurchasingFixture;

TEST_F(Purchasing, ABoughtProductStaysPendingUntilTheShopConfirmsIt)
{
    StartStore();
    ASSERT_EQ(initResults, std::vector<bool>{true});
    Buy(kStarterPack);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PurchaseEvent::Status::Success);
    ASSERT_TRUE(events[0].product);
    const StoreProduct& product = *events[0].product;
    EXPECT_EQ(product.definition.id, kStarterPack);
    EXPECT_TRUE(product.hasReceipt());
    EXPECT_EQ(boughtIds, std::vector<std::string>{kStarterPack});
    EXPECT_TRUE(attributions.events.empty()) << "a purchase is attributed when the backend grants it";
    EXPECT_EQ(store->pendingCount(), 1u);

    EXPECT_TRUE(Zembrin::PurchasingManager::ConfirmPurchase(kStarterPack));
    EXPECT_EQ(store->pendingCount(), 0u);
    LogCapture log;
    EXPECT_FALSE(Zembrin::PurchasingManager::ConfirmPurchase(kStarterPack));
}

TEST_F(Purchasing, CancelledAndDeclinedPurchasesFailWithTheProductAndGrantNothing)
{
    StartStore();
    for (LocalStore::Answer answer : {LocalStore::Answer::Cancelled, LocalStore::Answer::Failed})
    {
        events.clear();
        player.Push(answer);
        LogCapture log;
        Buy(kSmallGems);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, PurchaseEvent::Status::Fail);
        ASSERT_TRUE(events[0].product);
        EXPECT_EQ(events[0].product->definition.id, kSmallGems);
        EXPECT_FALSE(events[0].product->hasReceipt());
        EXPECT_TRUE(
            log.Contains(answer == LocalStore::Answer::Cancelled ? "UserCancelled" : "PaymentDeclined"));
    }
    EXPECT_TRUE(boughtIds.empty());
    EXPECT_TRUE(attributions.events.empty());
    EXPECT_EQ(store->pendingCount(), 0u);
}

TEST_F(Purchasing, BuyingBeforeTheStoreIsReadyOrAfterItsStartFailedFailsAtOnceWithNoProduct)
{
    LogCapture log;
    Zembrin::PurchasingManager::PurchaseProduct(kStarterPack,
                                                [this](const PurchaseEvent& e) { events.push_back(e); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PurchaseEvent::Status::Fail);
    EXPECT_FALSE(events[0].product);

    store->FailNextStart("NoProductsAvailable");
    StartStore();
    EXPECT_EQ(initResults, std::vector<bool>{false});
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"NoProductsAvailable"}));
    Zembrin::PurchasingManager::PurchaseProduct(kStarterPack,
                                                [this](const PurchaseEvent& e) { events.push_back(e); });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].product);

    // A failed start may be retried; a second call while starting, or once ready, starts nothing.
    Zembrin::PurchasingManager::Initialize([this](bool done) { initResults.push_back(done); }, {});
    StartStore();
    StartStore();
    EXPECT_EQ(initResults, (std::vector<bool>{false, true}));
    Zembrin::PurchasingManager::PurchaseProduct("com.qzv.ostrelfane.unknown",
                                                [this](const PurchaseEvent& e) { events.push_back(e); });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, PurchaseEvent::Status::Fail);
    EXPECT_FALSE(events[2].product);
    EXPECT_EQ(player.askedCount(), 0);
}

TEST_F(Purchasing, PriceTextsComeFromTheStoreOnceReadyAndFromTheCacheBefore)
{
    EXPECT_EQ(Zembrin::PurchasingManager::getProductPriceString(kNoAds), "");
    preferences.SetString(std::string(kStarterPack) + "_price", "4,49 €");
    EXPECT_EQ(Zembrin::PurchasingManager::getProductPriceString(kStarterPack), "4,49 €");

    StartStore();
    EXPECT_EQ(Zembrin::PurchasingManager::getProductPriceString(kStarterPack), "4,99 €");
    EXPECT_EQ(preferences.GetString(std::string(kStarterPack) + "_price"), "4,99 €");
    EXPECT_EQ(Zembrin::PurchasingManager::getProductPriceString("com.qzv.ostrelfane.unknown"), "none");
    EXPECT_EQ(preferences.GetString("com.qzv.ostrelfane.unknown_price"), "none");
}

TEST_F(Purchasing, APurchaseLeftByAnEarlierRunIsReportedByTheAgentAndConfirmedOnceGranted)
{
    StartStore();
    Buy(kStarterPack);
    ASSERT_EQ(store->pendingCount(), 1u);
    const std::string transaction = events.at(0).product->transactionID;

    ScriptedReport report;
    NewRun(&report);
    StartStore();
    EXPECT_EQ(boughtIds, std::vector<std::string>{kStarterPack});
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(report.reported.size(), 1u);
    EXPECT_EQ(report.reported[0].transactionID, transaction);
    // The backend could not be reached: the purchase waits for the next launch.
    {
        LogCapture log;
        report.Answer(false);
    }
    EXPECT_EQ(store->pendingCount(), 1u);

    ScriptedReport secondReport;
    NewRun(&secondReport);
    StartStore();
    ASSERT_EQ(secondReport.reported.size(), 1u);
    secondReport.Answer(true);
    EXPECT_EQ(store->pendingCount(), 0u);

    ScriptedReport thirdReport;
    NewRun(&thirdReport);
    StartStore();
    EXPECT_TRUE(thirdReport.reported.empty());
    EXPECT_TRUE(boughtIds.empty());
}

TEST_F(Purchasing, APurchaseWithoutAReadableReceiptStaysPendingAndReachesNoOne)
{
    std::ofstream(data.path() / LocalStore::kPendingFileName)
        << nlohmann::json{{"pending",
                           {{{"productId", kStarterPack}, {"transactionID", "T1"}, {"receipt", "???"}}}}}
               .dump();
    ScriptedReport report;
    NewRun(&report);
    LogCapture log;
    StartStore();
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {kStarterPack}));
    EXPECT_TRUE(report.reported.empty());
    EXPECT_TRUE(boughtIds.empty());
    EXPECT_TRUE(attributions.events.empty());
    EXPECT_EQ(store->pendingCount(), 1u);
}

} // namespace
} // namespace ostrel::testing
