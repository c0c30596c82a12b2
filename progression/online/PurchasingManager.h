// Store purchases in three layers: the game's facade `Zembrin::PurchasingManager`, the forwarding
// layer `PurchasingManagement::PurchasingManager` and `StorePurchasingAgent`, which drives the
// in-app purchasing service. A bought product stays pending in the store until the game confirms
// it after the backend granted it; one the store delivers again with no purchase started in the
// run is reported to the backend by the agent itself. The purchase's attribution event goes out
// with the backend's grant, once per order. One thread: notifications arrive in `Update`.
#pragma once

#include "engine/io/APreferences.h"
#include "progression/online/PurchaseEvent.h"
#include "services/store/AStoreService.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ostrel
{

// Reports a bought product's receipt to the backend, which validates it and grants the content.
class APurchaseReceiptReport
{
public:
    virtual ~APurchaseReceiptReport() = default;
    // `done` runs exactly once, at once or on a later frame, with true when the backend holds the
    // grant of the product: made by this report, or by an earlier one whose confirmation was lost.
    virtual void Report(const StoreProduct& product, std::function<void(bool granted)> done) = 0;
};

namespace PurchasingManagement
{

class PurchasingManager
{
public:
    using OnInitializationDoneDelegate = std::function<void(bool isInitialized)>;
    using OnProductBoughtDelegate = std::function<void(const std::string& productId)>;
    using OnPurchaseEventDelegate = std::function<void(const PurchaseEvent& IAPEvent)>;

    static void Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate onProductBought);
    static void PurchaseProduct(const std::string& productID, OnPurchaseEventDelegate onPurchase);
    static std::string getProductPriceString(const std::string& productID);
    static bool ConfirmPurchase(const std::string& productId);
    static bool haveAgent() { return true; }
};

} // namespace PurchasingManagement

class StorePurchasingAgent final : public AStoreListener
{
public:
    using Delegates = PurchasingManagement::PurchasingManager;

    struct Connection
    {
        // Not owned; must outlive the connection. The store is required.
        AStoreService* store = nullptr;
        APreferences* preferences = nullptr;
        // Where re-delivered purchases are reported; without one they stay pending.
        APurchaseReceiptReport* receiptReport = nullptr;
        // The game's product list (ids and types), declared to the store at the start.
        std::vector<ProductDefinition> catalog;
    };

    // Sets the services of this run and forgets every earlier state (tests call it between cases).
    static void Connect(Connection connection);
    // Back to no services and no state.
    static void Reset();
    // Delivers the store's notifications; the main loop calls it once a frame.
    static void Update();

    // True once the store reported ready; for the rest of the run.
    static bool isInitialized() { return s_state.initialized; }

    // When already initialised does nothing; else starts the store. `onInitDone` gets true when
    // it is ready, false (with an error line) when its start failed.
    static void Initialize(Delegates::OnInitializationDoneDelegate onInitDone,
                           Delegates::OnProductBoughtDelegate onProductBought);
    // Starts a purchase; `onPurchase` replaces the pending purchase callback and gets the outcome.
    static void PurchaseProduct(const std::string& productID, Delegates::OnPurchaseEventDelegate onPurchase);
    // The localised price text ("none" for an unknown product), kept under "<id>_price"; before
    // the store is ready, the text kept by an earlier run, or "" when there is none.
    static std::string getProductPriceString(const std::string& productID);
    // Ends the product's pending purchase, once the backend granted it. False when none is pending.
    static bool ConfirmPurchase(const std::string& productId);

    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    void ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) override;

private:
    struct State
    {
        Connection connection;
        bool initialized = false;
        bool starting = false;
        std::unique_ptr<StorePurchasingAgent> listener;
        Delegates::OnInitializationDoneDelegate onInitializedCallback;
        Delegates::OnProductBoughtDelegate onProductBoughtCallback;
        Delegates::OnPurchaseEventDelegate onPurchaseCallBack;
        // Transactions being reported by the agent itself, so that each goes out once.
        std::set<std::string> reporting;
        // Bumped by Connect and Reset, so that answers of an earlier run are dropped.
        unsigned generation = 0;
    };

    static void ReportRedelivered(const StoreProduct& product);

    static State s_state;
};

namespace Zembrin
{

class PurchasingManager
{
public:
    using OnInitializationDoneDelegate =
        PurchasingManagement::PurchasingManager::OnInitializationDoneDelegate;
    using OnProductBoughtDelegate = PurchasingManagement::PurchasingManager::OnProductBoughtDelegate;
    using OnPurchaseEventDelegate = PurchasingManagement::PurchasingManager::OnPurchaseEventDelegate;

    static inline OnProductBoughtDelegate onProductBoughtCallback;
    static inline OnPurchaseEventDelegate onPurchaseCallBack;

    static void Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate onProductBought);
    static void PurchaseProduct(const std::string& productID, OnPurchaseEventDelegate onPurchase);
    static std::string getProductPriceString(const std::string& productID);
    // The shop calls it once the backend validated the product's receipt and granted it.
    static bool ConfirmPurchase(const std::string& productId);
};

} // namespace Zembrin

} // namespace ostrel
