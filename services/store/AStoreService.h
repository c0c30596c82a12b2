// The in-app purchasing service as the game's purchase layer sees it: a start with the product
// list, product look-ups, purchases and their confirmation. Notifications arrive on the main loop
// inside `Update`, never inside the call that caused them.
#pragma once

#include "services/store/StoreProduct.h"

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class AStoreListener
{
public:
    virtual ~AStoreListener() = default;

    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // A bought product, with its receipt. The purchase stays pending (and is delivered again at
    // the next start) until `ConfirmPendingPurchase` is called for it.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
};

class AStoreService
{
public:
    virtual ~AStoreService() = default;

    // Starts the service for the given products; `listener` is not owned and must outlive the
    // service. The service always answers, with OnInitialized or OnInitializeFailed.
    virtual void Initialize(AStoreListener& listener, const std::vector<ProductDefinition>& products) = 0;
    // The started service's product of that id, or nullptr (unknown id, or not started). The
    // pointer stays valid until the next `Update`.
    virtual const StoreProduct* FindProduct(std::string_view productId) const = 0;
    // Asks the player to buy; the answer is ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Ends the pending purchase of the product (the game has delivered it). False when none is
    // pending.
    virtual bool ConfirmPendingPurchase(std::string_view productId) = 0;
    // Delivers the notifications due; the main loop calls it once a frame.
    virtual void Update() = 0;
};

} // namespace ostrel
