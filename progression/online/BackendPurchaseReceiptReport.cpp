#include "progression/online/BackendPurchaseReceiptReport.h"

#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/online/BackendManager.h"

#include <utility>

namespace ostrel
{

void BackendPurchaseReceiptReport::Report(const StoreProduct& product, std::function<void(bool granted)> done)
{
    if (BackendManager::isInitialised())
        return Send(product, std::move(done));
    m_waiting.push_back({product, std::move(done)});
    // Subscribing afresh each time keeps exactly one subscription, even after the client's reset
    // dropped the earlier one.
    BackendManager::onLoadingFinished.Remove(m_loadingToken);
    m_loadingToken = BackendManager::onLoadingFinished.Add([this](bool success, const std::string&)
                                                           { OnLoadingFinished(success); });
}

BackendPurchaseReceiptReport::~BackendPurchaseReceiptReport()
{
    BackendManager::onLoadingFinished.Remove(m_loadingToken);
}

void BackendPurchaseReceiptReport::OnLoadingFinished(bool success)
{
    if (!success)
        return;
    std::vector<Waiting> waiting;
    waiting.swap(m_waiting);
    for (Waiting& entry : waiting)
        Send(entry.product, std::move(entry.done));
}

void BackendPurchaseReceiptReport::Send(const StoreProduct& product, std::function<void(bool)> done)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    const auto item = catalog != nullptr ? catalog->itemCatalog.find(product.definition.id)
                                         : decltype(catalog->itemCatalog)::const_iterator{};
    if (catalog == nullptr || item == catalog->itemCatalog.end())
    {
        Log::Error("[A] Purchases: " + product.definition.id +
                   " is not in the catalog; its purchase stays pending");
        return done(false);
    }
    // An order this account already holds was granted by a run that stopped before confirming
    // it: the purchase is confirmed now, and nothing is granted or opened again (the bought item
    // is already in the inventory, where the loading opens it).
    BackendManager::ReportGooglePlayPurchase(
        BackendManager::StoreProduct{product.definition.id, product.receipt, product.metadata.isoCurrencyCode,
                                     product.metadata.localizedPrice},
        item->second.catalogVersion,
        [done = std::move(done)](BackendManager::ReceiptStatus status, const BackendManager::ItemList&)
        { done(status != BackendManager::ReceiptStatus::Failed); });
}

} // namespace ostrel
