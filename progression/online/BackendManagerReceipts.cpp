#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/json/JsonText.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/BackendManagerAccess.h"

// Store receipts: the receipt's three nested JSON texts (`GooglePurchase`, `PayloadData`,
// `JsonData`), the price in cents, and the report that asks the backend to grant the product.

namespace ostrel
{
namespace
{

using A = BackendManagerAccess;
using Json = nlohmann::json;
using ItemList = BackendManager::ItemList;

std::optional<Json> ParseObject(std::string_view text, const char* what, std::string& error)
{
    std::optional<Json> json = JsonText::Parse(text);
    if (!json || !json->is_object())
    {
        error = std::string(what) + " is not a JSON object";
        return std::nullopt;
    }
    return json;
}

} // namespace

// The purchase's revenue is attributed here, on the grant: the backend grants an order once, so a
// purchase the store delivers again is never counted twice, and one it refuses is never counted.
void BackendManagerAccess::SendReceipt(const BackendManager::StoreProduct& product,
                                       const std::string& catalog, BackendManager::ReceiptCallback finish)
{
    using Status = BackendManager::ReceiptStatus;
    std::string error;
    const std::optional<BackendManager::GooglePurchase> purchase =
        BackendManager::GooglePurchase::FromJson(product.receipt, error);
    const std::optional<std::uint32_t> cents = BackendManager::PriceInCents(product.localizedPrice);
    if (!purchase || !cents)
    {
        if (!cents)
            error = "the product's price \"" + product.localizedPrice + "\" is not a price";
        // Refused here without a request; the caller still hears back on a later frame.
        M::s_state.deferred.push_back(
            [error, finish = std::move(finish)]
            {
                Log::Info("Validate GooglePlay Purchase Failed : " + error);
                Report(finish, Status::Failed, ItemList());
            });
        return;
    }
    const AnalyticsManager::Purchase attribution{product.localizedPrice, product.isoCurrencyCode,
                                                 product.productId, purchase->TransactionID};
    Send(BackendRequestName::ValidateGooglePlayPurchase,
         {{"CatalogVersion", catalog},
          {"CurrencyCode", product.isoCurrencyCode},
          {"PurchasePrice", *cents},
          {"ReceiptJson", purchase->PayloadData.json},
          {"Signature", purchase->PayloadData.signature}},
         [attribution, finish = std::move(finish)](const BackendAnswer& answer)
         {
             std::string failure = answer.IsSuccess() ? "" : answer.Error().report;
             ItemList items;
             bool alreadyRedeemed = false;
             if (answer.IsSuccess())
             {
                 A::Reader reader(answer.Result());
                 alreadyRedeemed = reader.Flag("AlreadyRedeemed");
                 const Json& fulfilments = reader.Array("Fulfillments");
                 for (std::size_t index = 0; index < fulfilments.size(); ++index)
                 {
                     A::Reader entry(reader, fulfilments[index],
                                     reader.Path("Fulfillments") + "[" + std::to_string(index) + "]");
                     for (ItemInstance& item : entry.Items("FulfilledItems"))
                         items.push_back(std::move(item));
                 }
                 if (alreadyRedeemed && !items.empty())
                     reader.Fail("an order already redeemed carries fulfilled items");
                 failure = reader.error();
             }
             if (!failure.empty())
             {
                 Log::Info("Validate GooglePlay Purchase Failed : " + failure);
                 Report(finish, Status::Failed, ItemList());
                 return;
             }
             if (alreadyRedeemed)
             {
                 Log::Info("Validate GooglePlay Purchase Already Redeemed");
                 Report(finish, Status::AlreadyRedeemed, ItemList());
                 return;
             }
             for (const ItemInstance& item : items)
                 BackendManager::onGetPlayerItemData.Invoke(item);
             Log::Info("Validate GooglePlay Purchase Success");
             AnalyticsManager::TrackPurchase(attribution);
             Report(finish, Status::Granted, items);
         });
}

void BackendManager::ValidateGooglePlayPurchase(const StoreProduct& product, const std::string& catalog,
                                                ItemsCallback callback)
{
    s_state.onPurchaseItem = std::move(callback);
    A::SendReceipt(product, catalog,
                   [](ReceiptStatus status, const ItemList& items)
                   { A::Report(s_state.onPurchaseItem, status == ReceiptStatus::Granted, items); });
}

void BackendManager::ReportGooglePlayPurchase(const StoreProduct& product, const std::string& catalog,
                                              ReceiptCallback callback)
{
    A::SendReceipt(product, catalog, std::move(callback));
}

std::optional<BackendManager::JsonData> BackendManager::JsonData::FromJson(std::string_view text,
                                                                           std::string& error)
{
    const auto json = ParseObject(text, "the purchase data", error);
    if (!json)
        return std::nullopt;
    A::Reader reader(*json);
    JsonData data;
    data.orderId = reader.Text("orderId");
    data.packageName = reader.Text("packageName");
    data.productId = reader.Text("productId");
    data.purchaseTime = reader.Value<std::int64_t>("purchaseTime", 0);
    data.purchaseState = reader.Int("purchaseState");
    data.purchaseToken = reader.Text("purchaseToken");
    if (!reader.ok())
    {
        error = "the purchase data: " + reader.error();
        return std::nullopt;
    }
    return data;
}

std::optional<BackendManager::PayloadData> BackendManager::PayloadData::FromJson(std::string_view text,
                                                                                 std::string& error)
{
    const auto json = ParseObject(text, "the receipt's payload", error);
    if (!json)
        return std::nullopt;
    A::Reader reader(*json);
    PayloadData payload;
    payload.json = reader.Text("json");
    payload.signature = reader.Text("signature");
    if (!reader.ok())
    {
        error = "the receipt's payload: " + reader.error();
        return std::nullopt;
    }
    auto data = JsonData::FromJson(payload.json, error);
    if (!data)
        return std::nullopt;
    payload.JsonData = std::move(*data);
    return payload;
}

std::optional<BackendManager::GooglePurchase> BackendManager::GooglePurchase::FromJson(std::string_view text,
                                                                                       std::string& error)
{
    const auto json = ParseObject(text, "the receipt", error);
    if (!json)
        return std::nullopt;
    A::Reader reader(*json);
    GooglePurchase purchase;
    purchase.Store = reader.Text("Store");
    purchase.TransactionID = reader.Text("TransactionID");
    purchase.Payload = reader.Text("Payload");
    if (!reader.ok())
    {
        error = "the receipt: " + reader.error();
        return std::nullopt;
    }
    auto payload = PayloadData::FromJson(purchase.Payload, error);
    if (!payload)
        return std::nullopt;
    purchase.PayloadData = std::move(*payload);
    return purchase;
}

// Whole units and the first two fraction digits, read as digits: binary fractions never enter.
std::optional<std::uint32_t> BackendManager::PriceInCents(std::string_view decimalPrice)
{
    const std::size_t point = decimalPrice.find('.');
    const std::string_view units = decimalPrice.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : decimalPrice.substr(point + 1);
    const auto digits = [](std::string_view part)
    { return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    if (units.empty() || !digits(units) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::uint64_t cents = 0;
    for (const char digit : units)
    {
        cents = cents * 10 + static_cast<std::uint64_t>(digit - '0');
        if (cents > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    for (std::size_t place = 0; place < 2; ++place)
        cents =
            cents * 10 + (place < fraction.size() ? static_cast<std::uint64_t>(fraction[place] - '0') : 0);
    if (cents > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(cents);
}

std::optional<std::uint32_t> BackendManager::PriceInCents(double price)
{
    if (!std::isfinite(price) || price < 0.0)
        return std::nullopt;
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), price, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    return PriceInCents(std::string_view(text, static_cast<std::size_t>(end - text)));
}

} // namespace ostrel
