// Reports purchases the store delivers again at start-up to the backend through the game's
// backend client, once a loading has finished; the backend validates the receipt and grants, or
// answers that this account already holds the order.
#pragma once

#include "engine/core/Event.h"
#include "progression/online/PurchasingManager.h"

#include <functional>
#include <vector>

namespace ostrel
{

class BackendPurchaseReceiptReport final : public APurchaseReceiptReport
{
public:
    BackendPurchaseReceiptReport() = default;
    ~BackendPurchaseReceiptReport() override;
    BackendPurchaseReceiptReport(const BackendPurchaseReceiptReport&) = delete;
    BackendPurchaseReceiptReport& operator=(const BackendPurchaseReceiptReport&) = delete;

    // Reports at once when the backend client has finished a loading, else after the next
    // successful one. The catalog version is the product's entry in the scene's catalog; a
    // product the catalog does not hold is not reported (`done` gets false at once). `done` gets
    // true as well when the backend granted the order to this account by an earlier report.
    void Report(const StoreProduct& product, std::function<void(bool granted)> done) override;

private:
    struct Waiting
    {
        StoreProduct product;
        std::function<void(bool)> done;
    };

    void Send(const StoreProduct& product, std::function<void(bool)> done);
    void OnLoadingFinished(bool success);

    std::vector<Waiting> m_waiting;
    EventToken m_loadingToken = 0;
};

} // namespace ostrel
