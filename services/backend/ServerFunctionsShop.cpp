// The shop's server functions: video cards and random-hero cards counted per video, daily free
// rewards, currency packs, and the contents of bought store items.
#include "services/backend/ServerFunctionContext.h"

#include "progression/rules/RewardRules.h"
#include "progression/rules/ServerAmounts.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

Json CounterPair(const Json& counters, std::size_t index, const char* field)
{
    return index < counters.size() && counters[index].is_object() && counters[index].contains(field) &&
                   counters[index][field].is_number_integer()
               ? counters[index][field]
               : Json(0);
}

// One more video on a card: true when it completes the card's count, which then starts over.
// Refuses a card sold out for today.
bool CountVideo(ServerFunctionContext& context, const char* key, std::size_t index, std::int32_t videosNeeded,
                std::int32_t limit)
{
    Json counters = context.UserArray(key);
    if (index >= counters.size())
        BackendRefusal::ContentFault(std::string("the account's ") + key + " do not match the title data");
    std::int64_t videos = CounterPair(counters, index, "rvCount").get<std::int64_t>();
    std::int64_t claims = CounterPair(counters, index, "claimCount").get<std::int64_t>();
    if (claims >= limit)
        BackendRefusal::Refuse("this card is sold out for today");
    const bool complete = ++videos >= videosNeeded;
    if (complete)
    {
        videos = 0;
        ++claims;
    }
    counters[index] = {{"rvCount", videos}, {"claimCount", claims}};
    context.SetUserArray(key, counters);
    return complete;
}

void GrantCard(ServerFunctionContext& context, const std::optional<RewardInfo>& reward,
               BackendAccount::Grants& grants)
{
    if (reward)
        context.Grant(*reward, grants);
}

Json ShopResult(ServerFunctionContext& context, std::int64_t index, const BackendAccount::Grants& grants)
{
    Json result = {{"Index", index}, {"VirtualCurrency", context.Balances()}};
    context.PutGrants(result, grants, "NewCharacters");
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

Json IncreaseShopRVCounter(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"index"});
    std::int64_t index = 0;
    const ShopRVReward card = context.IndexedRecord<ShopRVReward>("dailyRVRewards", arguments, index);
    BackendAccount::Grants grants;
    if (CountVideo(context, "shopRVCounters", static_cast<std::size_t>(index), card.rvCount, card.limit))
        GrantCard(context, ServerAmounts::GetShopReward(card, context.RewardStep(), context.RarityWord()),
                  grants);
    return ShopResult(context, index, grants);
}

Json IncreaseCharacterShopRVCounter(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"index"});
    std::int64_t index = 0;
    const DailyCharacterSelection card =
        context.IndexedRecord<DailyCharacterSelection>("dailyCharacterSelection", arguments, index);
    if (!context.content.IsHero(card.itemReward))
        BackendRefusal::ContentFault("the random-hero card " + card.name + " names no hero");
    BackendAccount::Grants grants;
    if (CountVideo(context, "shopCharacterRVCounters", static_cast<std::size_t>(index), card.rvCount,
                   card.limit))
        context.Grant({RewardType::Character, card.count, card.itemReward}, grants);
    Json result = {
        {"Index", index}, {"GrantedItemInstances", grants.items}, {"NewCharacters", grants.newCharacters}};
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

Json ClaimFreeShopReward(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"index"});
    std::int64_t index = 0;
    const ShopFreeReward card = context.IndexedRecord<ShopFreeReward>("dailyFreeRewards", arguments, index);
    Json claims = context.UserArray("shopFreeClaims");
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= claims.size())
        BackendRefusal::ContentFault("the account's shopFreeClaims do not match the title data");
    if (claims[slot].is_boolean() && claims[slot].get<bool>())
        BackendRefusal::Refuse("this free reward was claimed today");
    BackendAccount::Grants grants;
    GrantCard(context, ServerAmounts::GetShopReward(card, context.RewardStep(), context.RarityWord()),
              grants);
    claims[slot] = true;
    context.SetUserArray("shopFreeClaims", claims);
    return ShopResult(context, index, grants);
}

Json BuyCurrencyShopItem(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"index"});
    std::int64_t index = 0;
    const ShopCurrencyDefinition pack =
        context.IndexedRecord<ShopCurrencyDefinition>("shopCurrencyDefinitions", arguments, index);
    if (pack.price < 0 || !IsPlainId(pack.priceCurrency, 8))
        BackendRefusal::ContentFault("the currency pack " + pack.name + " has no valid price");
    context.account.AddBalance(pack.priceCurrency, -static_cast<std::int64_t>(pack.price));
    BackendAccount::Grants grants;
    GrantCard(context, ServerAmounts::GetShopReward(pack, context.RewardStep(), context.RarityWord()),
              grants);
    Json result = {{"VirtualCurrency", context.Balances()}};
    context.PutGrants(result, grants, "NewCharacters");
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

Json ConsumeInappItem(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"itemInstanceId"});
    const std::string instanceId = arguments.Id("itemInstanceId");
    BackendAccount& account = context.account;
    const std::optional<BackendAccount::Item> item = account.FindItem(instanceId);
    if (!item || item->itemClass != "Inapp")
        BackendRefusal::Refuse("the store item is not owned by this account");
    if (!item->remainingUses || *item->remainingUses < 1)
        BackendRefusal::Refuse("the store item has no use left");
    const std::vector<InAppDefinition> offers = context.TitleRecords<InAppDefinition>("InappDefinitions");
    std::optional<std::string> rarityWord;
    const std::optional<std::size_t> found = BackendContent::FindOffer(offers, item->itemId, rarityWord);
    if (!found)
        BackendRefusal::ContentFault("the store item " + item->itemId + " has no contents");
    const InAppDefinition& offer = offers[*found];

    Json counters = context.UserArray("shopInappCounters");
    if (*found >= counters.size())
        BackendRefusal::ContentFault("the account's shopInappCounters do not match the title data");
    const std::int64_t bought =
        counters[*found].is_number_integer() ? counters[*found].get<std::int64_t>() : 0;
    // A bought unit over the daily limit waits, unused, for tomorrow's first login.
    if (offer.dailyLimit > 0 && bought >= offer.dailyLimit)
        BackendRefusal::Refuse("this offer's daily limit is reached");

    BackendAccount::Grants grants;
    account.GrantCurrency("HC", offer.HC, grants);
    for (const std::string& contents : offer.items)
        account.GrantOffer(contents, grants, rarityWord);
    if (offer.dailyLimit == 0 && !offer.lockItem.empty())
    {
        const CatalogEntry* lock = context.content.Find("InAppPurchases", offer.lockItem);
        if (lock == nullptr)
            BackendRefusal::ContentFault("the lock item " + offer.lockItem + " is in no catalog");
        account.GrantItem(*lock, 1, grants);
    }
    counters[*found] = bought + 1;
    context.SetUserArray("shopInappCounters", counters);

    // The grants may have added to the same instance; its uses are read again.
    const std::optional<BackendAccount::Item> current = account.FindItem(instanceId);
    const std::int64_t left = current && current->remainingUses ? *current->remainingUses - 1 : 0;
    account.SetRemainingUses(instanceId, left);
    BackendAccount::Item consumed = current.value_or(*item);
    consumed.remainingUses = std::max<std::int64_t>(0, left);
    Json result = {{"ItemInstance", BackendAccount::ItemWire(consumed)},
                   {"VirtualCurrency", context.Balances()}};
    context.PutGrants(result, grants, "NewCharacters");
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

} // namespace

void AddShopFunctions(ServerFunctionTable& table)
{
    table.emplace("increaseShopRVCounter", IncreaseShopRVCounter);
    table.emplace("increaseCharacterShopRVCounter", IncreaseCharacterShopRVCounter);
    table.emplace("claimFreeShopReward", ClaimFreeShopReward);
    table.emplace("buyCurrencyShopItem", BuyCurrencyShopItem);
    table.emplace("consumeInappItem", ConsumeInappItem);
}

} // namespace ostrel
