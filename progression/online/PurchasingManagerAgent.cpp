#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "progression/online/PurchasingManager.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace ostrel
{

namespace
{

std::optional<std::string> ReadTransactionId(const std::string& receipt)
{
    const nlohmann::json json = JsonText::Parse(receipt).value_or(nlohmann::json());
    if (!json.is_object() || !json.contains("TransactionID") || !json["TransactionID"].is_string() ||
        json["TransactionID"].get_ref<const std::string&>().empty())
        return std::nullopt;
    return json["TransactionID"].get<std::string>();
}

} // namespace

StorePurchasingAgent::State StorePurchasingAgent::s_state;

void StorePurchasingAgent::Connect(Connection connection)
{
    OSTREL_REQUIRE(connection.store != nullptr, "the purchase agent needs a store");
    Reset();
    s_state.connection = std::move(connection);
}

void StorePurchasingAgent::Reset()
{
    const unsigned generation = s_state.generation + 1;
    s_state = State{};
    s_state.generation = generation;
}

void StorePurchasingAgent::Update()
{
    if (s_state.connection.store != nullptr)
        s_state.connection.store->Update();
}

void StorePurchasingAgent::Initialize(Delegates::OnInitializationDoneDelegate onInitDone,
                                      Delegates::OnProductBoughtDelegate onProductBought)
{
    OSTREL_REQUIRE(s_state.connection.store != nullptr, "the purchase agent is not connected to a store");
    if (s_state.initialized)
        return;
    s_state.onInitializedCallback = std::move(onInitDone);
    s_state.onProductBoughtCallback = std::move(onProductBought);
    // A second call while the store is still starting only takes over the callbacks: the store
    // keeps its listener, and answers the start once.
    if (s_state.starting)
        return;
    s_state.starting = true;
    if (!s_state.listener)
        s_state.listener = std::make_unique<StorePurchasingAgent>();
    s_state.connection.store->Initialize(*s_state.listener, s_state.connection.catalog);
}

void StorePurchasingAgent::PurchaseProduct(const std::string& productID,
                                           Delegates::OnPurchaseEventDelegate onPurchase)
{
    s_state.onPurchaseCallBack = std::move(onPurchase);
    const auto fail = []
    {
        if (s_state.onPurchaseCallBack)
            s_state.onPurchaseCallBack(PurchaseEvent{PurchaseEvent::Status::Fail, std::nullopt});
    };
    if (!s_state.initialized)
    {
        Log::Error("StorePurchasingAgent - BuyProductID FAIL. Not initialized.");
        return fail();
    }
    const StoreProduct* product = s_state.connection.store->FindProduct(productID);
    if (product == nullptr || !product->availableToPurchase)
    {
        Log::Error(
            "StorePurchasingAgent - BuyProductID: FAIL. Not purchasing product, either is not found or "
            "is not available for purchase: " +
            productID);
        return fail();
    }
    s_state.connection.store->InitiatePurchase(productID);
}

std::string StorePurchasingAgent::getProductPriceString(const std::string& productID)
{
    const std::string key = productID + "_price";
    APreferences* preferences = s_state.connection.preferences;
    if (!s_state.initialized)
        return preferences != nullptr ? preferences->GetString(key) : std::string();
    const StoreProduct* product = s_state.connection.store->FindProduct(productID);
    const std::string price = product != nullptr ? product->metadata.localizedPriceString : "none";
    if (preferences != nullptr)
        preferences->SetString(key, price);
    return price;
}

bool StorePurchasingAgent::ConfirmPurchase(const std::string& productId)
{
    if (s_state.connection.store == nullptr || !s_state.connection.store->ConfirmPendingPurchase(productId))
    {
        Log::Warning("StorePurchasingAgent - ConfirmPurchase: no pending purchase of " + productId);
        return false;
    }
    return true;
}

void StorePurchasingAgent::OnInitialized()
{
    s_state.starting = false;
    s_state.initialized = true;
    if (s_state.onInitializedCallback)
        s_state.onInitializedCallback(true);
}

void StorePurchasingAgent::OnInitializeFailed(const std::string& reason)
{
    s_state.starting = false;
    Log::Error("StorePurchasingAgent - OnInitializeFailed InitializationFailureReason:" + reason);
    if (s_state.onInitializedCallback)
        s_state.onInitializedCallback(false);
}

void StorePurchasingAgent::ProcessPurchase(const StoreProduct& product)
{
    // A copy: the callbacks below may make the store drop or replace its product.
    const StoreProduct delivered = product;
    // A purchase is confirmed to the store only once the backend granted it; confirming earlier
    // loses a paid purchase whenever the grant fails. One that cannot be granted (no readable
    // receipt) is left pending, so the store can refund it.
    const std::optional<std::string> transactionId =
        delivered.hasReceipt() ? ReadTransactionId(delivered.receipt) : std::nullopt;
    if (!transactionId)
    {
        Log::Error("StorePurchasingAgent - ProcessPurchase: the purchase of " + delivered.definition.id +
                   " has no readable receipt; it stays pending");
        if (s_state.onPurchaseCallBack)
            s_state.onPurchaseCallBack(PurchaseEvent{PurchaseEvent::Status::Fail, delivered});
        return;
    }
    // No attribution event here: the store delivers a purchase again until it is confirmed, so
    // the backend client sends it with the grant, which happens once per order.
    if (s_state.onProductBoughtCallback)
        s_state.onProductBoughtCallback(delivered.definition.id);
    if (s_state.onPurchaseCallBack)
        s_state.onPurchaseCallBack(PurchaseEvent{PurchaseEvent::Status::Success, delivered});
    else
        ReportRedelivered(delivered);
}

void StorePurchasingAgent::OnPurchaseFailed(const StoreProduct& product, const std::string& reason)
{
    Log::Error("StorePurchasingAgent - OnPurchaseFailed: Product: " + product.definition.id +
               ", PurchaseFailureReason: " + reason);
    if (s_state.onPurchaseCallBack)
        s_state.onPurchaseCallBack(PurchaseEvent{PurchaseEvent::Status::Fail, product});
}

void StorePurchasingAgent::ReportRedelivered(const StoreProduct& product)
{
    // No shop is waiting for this purchase (it was left by an earlier run): report it here, once.
    APurchaseReceiptReport* report = s_state.connection.receiptReport;
    if (report == nullptr)
    {
        Log::Warning("StorePurchasingAgent - the purchase " + product.transactionID + " of " +
                     product.definition.id + " stays pending: nothing reports it to the backend");
        return;
    }
    if (!s_state.reporting.insert(product.transactionID).second)
        return;
    const unsigned generation = s_state.generation;
    report->Report(
        product,
        [generation, productId = product.definition.id, transactionId = product.transactionID](bool granted)
        {
            if (generation != s_state.generation)
                return;
            s_state.reporting.erase(transactionId);
            if (!granted)
            {
                Log::Warning("StorePurchasingAgent - the purchase " + transactionId + " of " + productId +
                             " was not granted; it stays pending until the next start");
                return;
            }
            ConfirmPurchase(productId);
        });
}

} // namespace ostrel
