#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/json/JsonText.h"
#include "progression/rules/RewardRules.h"
#include "services/backend/ArgumentReader.h"
#include "services/backend/BackendService.h"
#include "services/backend/PlainRequests.h"
#include "services/backend/ReceiptKey.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::size_t kMaxReceiptBytes = 16 * 1024;
// The rarity tags, in the order of RarityType.
constexpr std::string_view kRarityWords[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"};

// Refuses a store item whose offer has reached today's limit. A bundle's opening counts no use, so
// its purchase does; an "Inapp" item is counted when it is consumed.
void CountLimitedPurchase(BackendAccount& account, const CatalogEntry& entry)
{
    const std::optional<std::vector<InAppDefinition>> offers = account.Content().StoreOffers();
    if (!offers)
        BackendRefusal::ContentFault("the store offers cannot be read");
    std::optional<std::string> rarityWord;
    const std::optional<std::size_t> found = BackendContent::FindOffer(*offers, entry.itemId, rarityWord);
    if (!found || (*offers)[*found].dailyLimit <= 0)
        return;
    const std::optional<std::string> stored = account.UserValue("shopInappCounters");
    Json counters = stored ? JsonText::Parse<Json>(*stored).value_or(Json()) : Json::array();
    if (!counters.is_array() || *found >= counters.size())
        BackendRefusal::ContentFault("the account's shopInappCounters do not match the title data");
    const std::int64_t bought =
        counters[*found].is_number_integer() ? counters[*found].get<std::int64_t>() : 0;
    if (bought >= (*offers)[*found].dailyLimit)
        BackendRefusal::Refuse("this offer's daily limit is reached");
    if (entry.itemClass == "Bundle")
    {
        counters[*found] = bought + 1;
        account.SetUserValue("shopInappCounters", counters.dump());
    }
}

Json PurchaseItem(BackendRequestContext& context)
{
    const BackendContent& content = context.account.Content();
    const ArgumentReader args(context.argument, {"CatalogVersion", "ItemId", "VirtualCurrency", "Price"});
    const std::string version = args.Id("CatalogVersion");
    const std::string itemId = args.Id("ItemId");
    const std::string currency = args.Id("VirtualCurrency", 8);
    const std::int64_t price = args.Int("Price", 0, PlainRequests::kMaxPrice);
    if (!BackendContent::IsCatalogVersion(version))
        BackendRefusal::Invalid("unknown catalog version \"" + version + "\"");
    const CatalogEntry* entry = content.Find(version, itemId);
    if (entry == nullptr)
        BackendRefusal::Refuse("the item \"" + itemId + "\" is not in the " + version + " catalog");
    const std::optional<std::int64_t> listed = BackendContent::PriceIn(*entry, currency);
    if (!listed)
        BackendRefusal::Refuse("the item is not sold for " + currency);
    if (*listed != price)
        BackendRefusal::Refuse("the price does not match the catalog");
    BackendAccount& account = context.account;
    if (version == "InAppPurchases")
        CountLimitedPurchase(account, *entry);
    account.AddBalance(currency, -price);
    BackendAccount::Grants grants;
    account.GrantItem(*entry, 1, grants);
    Json items = grants.items;
    items[0]["UnitCurrency"] = currency;
    items[0]["UnitPrice"] = price;
    return {{"Items", items}};
}

Json UnlockContainerInstance(BackendRequestContext& context)
{
    const BackendContent& content = context.account.Content();
    const ArgumentReader args(context.argument, {"ContainerItemInstanceId"});
    const std::string instanceId = args.Id("ContainerItemInstanceId");
    BackendAccount& account = context.account;
    const std::optional<BackendAccount::Item> item = account.FindItem(instanceId);
    if (!item)
        BackendRefusal::Refuse("the container is not owned by this account");
    const bool storeItem = item->catalogVersion == "InAppPurchases";
    if (!storeItem && item->itemClass != "Container")
        BackendRefusal::Refuse("the item is not a container");
    // Store items of class "Inapp" are consumed by their server function, which keeps their daily counters.
    if (storeItem && item->itemClass == "Inapp")
        BackendRefusal::Refuse("this store item is consumed, not unlocked");
    if (!item->remainingUses || *item->remainingUses < 1)
        BackendRefusal::Refuse("the container has no use left");
    // Timed packs open only through the vault, which checks their timers.
    if (content.Rules().packUnlockSeconds.contains(item->itemId))
        BackendRefusal::Refuse("this pack opens in the vault");

    BackendAccount::Grants grants;
    if (storeItem)
    {
        const Json definitions = content.TitleArray("InappDefinitions");
        // A definition named with "%0" stands for one store item per rarity; the matched rarity
        // then fills the "%0" of its contents too.
        std::optional<std::string> rarityWord;
        const auto definition =
            std::find_if(definitions.begin(), definitions.end(),
                         [&](const Json& entry)
                         {
                             const std::string name =
                                 entry.is_object() ? entry.value("name", std::string()) : std::string();
                             if (name == item->itemId)
                                 return true;
                             for (const std::string_view word : kRarityWords)
                             {
                                 if (name.find(RewardRules::kRarityPlaceholder) != std::string::npos &&
                                     RewardRules::ReplaceRarityPlaceholder(name, word) == item->itemId)
                                 {
                                     rarityWord = std::string(word);
                                     return true;
                                 }
                             }
                             return false;
                         });
        if (definition == definitions.end())
            BackendRefusal::Refuse("the store item has no contents");
        const Json hc = definition->value("HC", Json(0));
        if (!hc.is_number_integer() || hc.get<std::int64_t>() < 0 ||
            hc.get<std::int64_t>() > PlainRequests::kMaxPrice)
            throw BackendRefusal(BackendError::Code::Internal, "the store item's HC amount is invalid");
        account.GrantCurrency("HC", hc.get<std::int64_t>(), grants);
        const Json offers = definition->value("items", Json::array());
        for (const Json& offer : offers.is_array() ? offers : Json::array())
            if (offer.is_string())
                account.GrantOffer(offer.get<std::string>(), grants, rarityWord);
        const std::string lockItem = definition->value("lockItem", std::string());
        const Json dailyLimit = definition->value("dailyLimit", Json(0));
        if (!lockItem.empty() && dailyLimit.is_number_integer() && dailyLimit.get<std::int64_t>() == 0)
        {
            const CatalogEntry* lock = content.Find("InAppPurchases", lockItem);
            if (lock == nullptr)
                throw BackendRefusal(BackendError::Code::Internal,
                                     "the lock item " + lockItem + " is in no catalog");
            account.GrantItem(*lock, 1, grants);
        }
    }
    else
    {
        const auto rule = content.Rules().containers.find(item->itemId);
        if (rule == content.Rules().containers.end())
            BackendRefusal::Refuse("the container has no drop table");
        account.GrantContainer(rule->first, rule->second, grants);
    }
    // The unlocked instance may also have been a grant (a pack holding its own kind): re-read it.
    const std::optional<BackendAccount::Item> current = account.FindItem(instanceId);
    account.SetRemainingUses(instanceId, current && current->remainingUses ? *current->remainingUses - 1 : 0);
    return {{"UnlockedItemInstanceId", instanceId},
            {"GrantedItems", grants.items},
            {"VirtualCurrency", grants.currencies}};
}

// Grants a signed receipt's product once per order. The account that redeemed the order is
// answered again with no fulfilment and "AlreadyRedeemed": true; any other account is refused.
Json ValidateGooglePlayPurchase(BackendRequestContext& context, const ReceiptKey& receiptKey)
{
    const BackendContent& content = context.account.Content();
    const ArgumentReader args(
        context.argument, {"CatalogVersion", "CurrencyCode", "PurchasePrice", "ReceiptJson", "Signature"});
    const std::string version = args.Id("CatalogVersion");
    const std::string currency = args.Id("CurrencyCode", 3);
    const std::int64_t cents = args.Int("PurchasePrice", 0, PlainRequests::kMaxPrice);
    const std::string receiptText = args.Text("ReceiptJson", kMaxReceiptBytes);
    const std::string signature = args.Id("Signature", 128);
    if (!BackendContent::IsCatalogVersion(version))
        BackendRefusal::Invalid("unknown catalog version \"" + version + "\"");
    if (!receiptKey.Verify(receiptText, signature))
        BackendRefusal::Refuse("the receipt signature is not valid");

    const Json receipt = JsonText::Parse<Json>(receiptText).value_or(Json());
    if (!receipt.is_object())
        BackendRefusal::Invalid("the receipt is not a JSON object");
    const ArgumentReader fields(
        receipt, {"orderId", "packageName", "productId", "purchaseTime", "purchaseState", "purchaseToken"});
    const std::string orderId = fields.Id("orderId", 128);
    const std::string productId = fields.Id("productId");
    if (fields.Text("packageName", 256) != content.Rules().packageName)
        BackendRefusal::Refuse("the receipt is for another app");
    if (fields.Int("purchaseState", 0, 2) != 0)
        BackendRefusal::Refuse("the receipt is not for a completed purchase");
    if (fields.Text("purchaseToken", 4096).empty())
        BackendRefusal::Invalid("the receipt has no purchase token");
    if (fields.Has("purchaseTime"))
        fields.Int("purchaseTime", 0, INT64_MAX);

    SqliteDatabase& database = context.database;
    SqliteStatement redeemed =
        database.Prepare("SELECT account_id, product_id FROM receipts WHERE order_id = ?");
    redeemed.Bind(1, orderId);
    if (redeemed.Step())
    {
        // The store delivers a purchase again until the game confirms it, and the game can stop
        // between our grant and its confirmation: the account that holds the grant hears that it
        // does, so it can confirm, and is granted nothing again. Anyone else is refused, without
        // learning whose order it is.
        if (redeemed.Int(0) != context.account.Id() || redeemed.Text(1) != productId)
            BackendRefusal::Refuse("this order was already redeemed");
        return {{"Fulfillments", Json::array()}, {"AlreadyRedeemed", true}};
    }
    // Only the store sells for money: a signed receipt naming anything else (an equipment item,
    // a bundle sold for gems) grants nothing, whichever catalog the game names.
    if (!content.IsStoreProduct(productId))
        BackendRefusal::Refuse("the receipt is not for a store product");
    const CatalogEntry* entry = content.Find("InAppPurchases", productId);
    if (entry == nullptr)
        BackendRefusal::ContentFault("the store product " + productId +
                                     " is not in the InAppPurchases catalog");
    BackendAccount::Grants grants;
    context.account.GrantItem(*entry, 1, grants);
    database
        .Prepare(
            "INSERT INTO receipts (order_id, account_id, product_id, currency, price_cents, redeemed_ms) "
            "VALUES (?,?,?,?,?,?)")
        .Bind(1, orderId)
        .Bind(2, context.account.Id())
        .Bind(3, productId)
        .Bind(4, currency)
        .Bind(5, cents)
        .Bind(6, context.account.Now())
        .Run();
    return {{"Fulfillments", Json::array({{{"FulfilledItems", grants.items}}})}};
}

} // namespace

void AddPurchaseRequests(BackendService& service, const ReceiptKey& receiptKey)
{
    namespace Name = BackendRequestName;
    service.RegisterRequest(Name::PurchaseItem, PurchaseItem);
    service.RegisterRequest(Name::UnlockContainerInstance, UnlockContainerInstance);
    service.RegisterRequest(Name::ValidateGooglePlayPurchase, [&receiptKey](BackendRequestContext& context)
                            { return ValidateGooglePlayPurchase(context, receiptKey); });
}

} // namespace ostrel
