#include "progression/online/PurchasingManager.h"

#include <utility>

namespace ostrel
{

namespace PurchasingManagement
{

void PurchasingManager::Initialize(OnInitializationDoneDelegate onInitDone,
                                   OnProductBoughtDelegate onProductBought)
{
    StorePurchasingAgent::Initialize(std::move(onInitDone), std::move(onProductBought));
}

void PurchasingManager::PurchaseProduct(const std::string& productID, OnPurchaseEventDelegate onPurchase)
{
    StorePurchasingAgent::PurchaseProduct(productID, std::move(onPurchase));
}

std::string PurchasingManager::getProductPriceString(const std::string& productID)
{
    return StorePurchasingAgent::getProductPriceString(productID);
}

bool PurchasingManager::ConfirmPurchase(const std::string& productId)
{
    return StorePurchasingAgent::ConfirmPurchase(productId);
}

} // namespace PurchasingManagement

namespace Zembrin
{

void PurchasingManager::Initialize(OnInitializationDoneDelegate onInitDone,
                                   OnProductBoughtDelegate onProductBought)
{
    onProductBoughtCallback = std::move(onProductBought);
    PurchasingManagement::PurchasingManager::Initialize(std::move(onInitDone),
                                                        [](const std::string& productId)
                                                        {
                                                            if (onProductBoughtCallback)
                                                                onProductBoughtCallback(productId);
                                                        });
}

void PurchasingManager::PurchaseProduct(const std::string& productID, OnPurchaseEventDelegate onPurchase)
{
    onPurchaseCallBack = std::move(onPurchase);
    PurchasingManagement::PurchasingManager::PurchaseProduct(productID,
                                                             [](const PurchaseEvent& IAPEvent)
                                                             {
                                                                 if (onPurchaseCallBack)
                                                                     onPurchaseCallBack(IAPEvent);
                                                             });
}

std::string PurchasingManager::getProductPriceString(const std::string& productID)
{
    return PurchasingManagement::PurchasingManager::getProductPriceString(productID);
}

bool PurchasingManager::ConfirmPurchase(const std::string& productId)
{
    return PurchasingManagement::PurchasingManager::ConfirmPurchase(productId);
}

} // namespace Zembrin

} // namespace ostrel
