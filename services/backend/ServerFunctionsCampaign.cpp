// The campaign's server functions: offline earnings, level completion and its doubling, and the
// vault's timed packs (opening, paying to open now, shortening the wait).
#include "services/backend/ServerFunctionContext.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "progression/rules/ItemCap.h"
#include "progression/rules/RewardRules.h"
#include "progression/rules/ServerAmounts.h"
#include "progression/rules/WorldsSO.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

// A level's reward besides its authored item: SC and experience grow with the campaign position,
// and the last level of each world also pays HE.
constexpr int kLevelRewardSCBase = 100;
constexpr int kLevelRewardSCScale = 20;
constexpr int kLevelRewardXPBase = 25;
constexpr int kLevelRewardXPScale = 5;
constexpr int kWorldRewardHEBase = 10;
constexpr int kWorldRewardHEScale = 2;

// A rewarded video shortens a pack's wait by this much, a few times a day per pack kind.
constexpr std::int64_t kReduceSeconds = 1800;
// "Item" and "Heroes" are counted apart, so ten cuts of 1800 seconds take at most 18,000 seconds,
// or five hours, off the waits of one kind in a UTC day.
constexpr std::int64_t kMaxDailyReductions = 10;
// Doubled collections stand on a video too.
constexpr std::int64_t kMaxDailyDoubledEarnings = 20;

// One slot per account: each completed level overwrites it and a doubling clears it, so a reward
// not doubled before the next completion can no longer be doubled.
constexpr const char* kPendingDoubleState = "levelRewardToDouble";
// The total of started battles as it stood at the last completion, compared with the current total
// to prove a new battle.
constexpr const char* kBattlesAtCompletionState = "battlesAtLastCompletion";

std::int64_t NowSeconds(const ServerFunctionContext& context)
{
    return context.account.Now() / 1000;
}

ServerAmounts::EarningSettings EarningSettings(const ServerFunctionContext& context)
{
    // The values are matched by position and share one type, so a swapped pair would still
    // compile. A setting absent from the title data enters as 0.
    return {context.TitleInt("passiveEarningSC_base"), context.TitleInt("passiveEarningSC_gain"),
            context.TitleInt("passiveEarningHE_base"), context.TitleInt("passiveEarningHE_gain"),
            context.TitleInt("passiveEarning_stepInterval")};
}

// Gathers the stored clock values, stocks and world for the earnings computation. The world is
// clamped before the cast, so a negative or oversized stored number cannot wrap into a different
// int.
ServerAmounts::EarningState EarningState(const ServerFunctionContext& context)
{
    return {context.UserInt("earningGetTime"),
            context.UserInt("lastLvlUpTime"),
            context.UserDecimal("stockedXP"),
            context.UserDecimal("stockedSC"),
            context.UserDecimal("stockedHE"),
            context.UserDecimal("stockedHC"),
            static_cast<int>(std::clamp<std::int64_t>(context.UserInt("currentWorld"), 0, 1'000'000))};
}

// Writes the experience total and the level derived from it together, so the two keys cannot drift
// apart. The total stays between 0 and 2,147,483,647: adding 100 to 2,147,483,600 stores the
// maximum.
void AddExperience(ServerFunctionContext& context, std::int64_t amount)
{
    const std::int64_t experience = std::clamp<std::int64_t>(context.UserInt("experience") + amount, 0,
                                                             std::numeric_limits<std::int32_t>::max());
    context.SetUser("experience", std::to_string(experience));
    context.SetUser("playerLevel", std::to_string(ServerAmounts::GetPlayerLevel(experience).level));
}

// Pays what has built up since the last collection, then restarts the clock and empties the
// stocks. The amounts are computed once from the state before any write, and that one result feeds
// all the grants. The answer carries balances and user data but does not list the grants.
Json GetTimeEarning(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"multiplier"});
    const std::int64_t multiplier = arguments.Int("multiplier", 1, 2);
    const ServerAmounts::TimeEarning earning =
        ServerAmounts::GetTimeEarning(EarningSettings(context), EarningState(context), context.account.Now());
    if (!ServerAmounts::HasEarnings(earning))
        BackendRefusal::Refuse("there are no earnings to collect");
    // A plain collection is not limited per day; the doubled one alone uses up the counter.
    if (multiplier == 2)
        context.CountDailyUse("doubledEarnings", kMaxDailyDoubledEarnings,
                              "no more doubled collections today");
    BackendAccount::Grants grants;
    context.account.GrantCurrency("SC", earning.sc * multiplier, grants);
    context.account.GrantCurrency("HE", earning.he * multiplier, grants);
    context.account.GrantCurrency("HC", earning.hc * multiplier, grants);
    AddExperience(context, earning.xp * multiplier);
    // The new collection time and the zeroed stocks belong together: leaving either out would let
    // the same earnings be paid again.
    context.SetUser("earningGetTime", std::to_string(context.account.Now()));
    for (const char* stock : {"stockedHC", "stockedHE", "stockedSC", "stockedXP"})
        context.SetUser(stock, "0");
    // Counted before the answer is built, so the new quest counters are part of its
    // "UserDataChange".
    context.CountQuest(QuestType::CollectEarning, 1);
    return {{"VirtualCurrency", context.Balances()}, {"UserDataChange", context.UserDataChangeWire()}};
}

// The campaign's worlds in the order of their "World" number.
std::vector<WorldsSO> ReadWorlds(const ServerFunctionContext& context)
{
    std::vector<std::pair<int, WorldsSO>> numbered;
    for (const auto& [key, text] : context.content.TitleData())
    {
        if (key.rfind("World", 0) != 0)
            continue;
        int number = 0;
        // Parsing starts after the five letters of "World" and must reach the end of the key:
        // "World12" gives 12, while "World" alone and "World2b" are skipped as other title data.
        const auto [end, error] = std::from_chars(key.data() + 5, key.data() + key.size(), number);
        if (error != std::errc() || end != key.data() + key.size())
            continue;
        WorldsSO world;
        CatalogReport report;
        // A numbered world that cannot be read stops the request. Skipping it would move the later
        // worlds one place forward and so change what a stored "currentWorld" points to.
        if (!world.Init(text, key, report))
            BackendRefusal::ContentFault("the title data \"" + key + "\" is not a world");
        numbered.emplace_back(number, std::move(world));
    }
    // Sorting by number puts "World2" before "World10", which text order would not. Later code
    // uses the place in this list, not the number: with worlds 1, 2 and 4, position 2 is "World4".
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<WorldsSO> worlds;
    for (auto& [number, world] : numbered)
        worlds.push_back(std::move(world));
    return worlds;
}

// Puts the earnings of the old hourly rate aside before the rate changes with the world.
void StockEarnings(ServerFunctionContext& context)
{
    // This has to run before "currentWorld" is rewritten, because EarningState reads that key. The
    // old stocks go into the computation, and the results below replace them rather than being
    // added to them.
    const ServerAmounts::TimeEarning earning =
        ServerAmounts::GetTimeEarning(EarningSettings(context), EarningState(context), context.account.Now());
    // Stocks are stored as decimal text, so fractions survive until the collection.
    context.SetUser("stockedXP", ServerFunctionContext::DecimalText(earning.xp));
    context.SetUser("stockedSC", ServerFunctionContext::DecimalText(earning.sc));
    context.SetUser("stockedHE", ServerFunctionContext::DecimalText(earning.he));
    context.SetUser("stockedHC", ServerFunctionContext::DecimalText(earning.hc));
    // Marks where the new rate begins; "earningGetTime" is left alone, as nothing has been
    // collected.
    context.SetUser("lastLvlUpTime", std::to_string(context.account.Now()));
}

// Shared by the completion and its doubling, so both answer in one shape. It copies balances and
// changes as they stand, so it comes after the last write.
Json LevelRewardResult(ServerFunctionContext& context, const BackendAccount::Grants& grants)
{
    Json result = {{"VirtualCurrency", context.Balances()}};
    context.PutGrants(result, grants, "NewCharactersResult");
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

// Takes no arguments: the level being completed is read from the account, so the request cannot
// choose one. After the checks it pays currency, item and experience, moves the position on, and
// stores what DoubleLevelReward needs.
Json CompletedLevel(ServerFunctionContext& context)
{
    context.Arguments({});
    const std::vector<WorldsSO> worlds = ReadWorlds(context);
    const std::int64_t world = context.UserInt("currentWorld");
    const std::int64_t level = context.UserInt("currentLevel");
    if (worlds.empty())
        BackendRefusal::ContentFault("the title data holds no world");
    if (world < 0 || world >= static_cast<std::int64_t>(worlds.size()) || level < 0 ||
        level >= RewardRules::kLevelsPerWorld)
        BackendRefusal::Refuse("the campaign is finished");
    // The game reports every battle it starts; a completion without one was never fought.
    const std::int64_t battles = context.QuestCount(QuestType::StartBattle, "total");
    const std::optional<Json> lastBattles = context.State(kBattlesAtCompletionState);
    // The total must have grown: with 7 stored, 7 is refused and 8 passes. Without a stored value
    // the bar is 0, so the first completion needs a battle too. Several battles since the last
    // completion still allow just one, as the current total is stored below.
    if (battles <= (lastBattles && lastBattles->is_number_integer() ? lastBattles->get<std::int64_t>() : 0))
        BackendRefusal::Refuse("no battle was started since the last completed level");

    // The index, and the rarity word further down, are read before the position is rewritten, so
    // the reward belongs to the level just finished.
    const int index = static_cast<int>(context.account.GlobalLevelIndex());
    // Levels count from 0 within a world, so the last one is kLevelsPerWorld - 1.
    const bool lastOfWorld = level == RewardRules::kLevelsPerWorld - 1;
    BackendAccount::Grants grants;
    context.account.GrantCurrency(
        "SC", RewardRules::GetScaledAmount(kLevelRewardSCBase, kLevelRewardSCScale, index), grants);
    if (lastOfWorld)
        context.account.GrantCurrency(
            "HE", RewardRules::GetScaledAmount(kWorldRewardHEBase, kWorldRewardHEScale, index), grants);
    const std::string rarityWord = context.RarityWord();
    const std::vector<LevelSO>& levels = worlds[static_cast<std::size_t>(world)].levels;
    // A world may list fewer levels than kLevelsPerWorld; a level beyond its list pays currency
    // and experience but no item.
    const std::string offer = level < static_cast<std::int64_t>(levels.size())
                                  ? levels[static_cast<std::size_t>(level)].itemRewardID
                                  : "";
    if (!offer.empty())
        context.account.GrantOffer(offer, grants, rarityWord);
    AddExperience(context, RewardRules::GetScaledAmount(kLevelRewardXPBase, kLevelRewardXPScale, index));

    // The last level of the last world is the end: it can be replayed, the position stays.
    const bool lastLevel = lastOfWorld && world == static_cast<std::int64_t>(worlds.size()) - 1;
    if (!lastLevel)
    {
        // A step inside the same world leaves the hourly rate as it is, so the stocks are set
        // aside just for a change of world, and before the next line makes it.
        if (lastOfWorld)
            StockEarnings(context);
        // Level 3 of world 1 leads to level 4 of world 1; the last level of world 1 leads to level
        // 0 of world 2.
        context.SetUser("currentWorld", std::to_string(lastOfWorld ? world + 1 : world));
        context.SetUser("currentLevel", std::to_string(lastOfWorld ? 0 : level + 1));
    }
    context.SetState(kBattlesAtCompletionState, battles);
    // Experience is not part of this record, so a doubling repeats the currencies and the item but
    // gives no further experience.
    context.SetState(kPendingDoubleState,
                     {{"currencies", grants.currencies}, {"offer", offer}, {"rarityWord", rarityWord}});
    return LevelRewardResult(context, grants);
}

// Pays the last completed level's reward a second time from the stored record instead of computing
// it again, since the account's position may have moved on by now.
Json DoubleLevelReward(ServerFunctionContext& context)
{
    context.Arguments({});
    const std::optional<Json> pending = context.State(kPendingDoubleState);
    if (!pending || !pending->is_object())
        BackendRefusal::Refuse("no level reward can be doubled");
    // Clearing the record makes the doubling a single use: a second call finds nothing and is
    // refused. Should a later step refuse, the rollback brings the record back.
    context.ClearState(kPendingDoubleState);
    BackendAccount::Grants grants;
    // The copy needs a name: items() refers to the object it is called on, and a temporary could
    // be gone before the loop runs.
    const Json currencies = pending->value("currencies", Json::object());
    for (const auto& [code, amount] : currencies.items())
        if (amount.is_number_integer())
            context.account.GrantCurrency(code, amount.get<std::int64_t>(), grants);
    // A hero unlock is never doubled; the level's items are.
    const std::string offer = pending->value("offer", std::string());
    const std::string rarityWord = pending->value("rarityWord", std::string());
    // The rarity word stored with the offer is used, not the current one, so the item is the one
    // the level gave. An offer that yields no item id is not granted again.
    const std::optional<std::string> offerId = RewardRules::ReadOfferItemId(offer, rarityWord);
    if (offerId && !context.content.IsHero(*offerId))
        context.account.GrantOffer(offer, grants, rarityWord);
    return LevelRewardResult(context, grants);
}

// Ties a kind of pack to its keys: the user data holding its last opening in milliseconds, the
// title data with its open-now price, and the container whose unlock time ReducePackOpeningTime
// looks up.
struct PackKind
{
    const char* openTimeKey;
    const char* priceKey;
    const char* containerId;
};

constexpr PackKind kHeroPacks = {"lastHeroesPackOpenTime", "characterPackUnlockPrice",
                                 "CharacterContainerReward"};
constexpr PackKind kItemPacks = {"lastItemPackOpenTime", "itemPackUnlockPrice", "ItemContainerReward"};

// Whole seconds until a timed pack of this kind opens for free; 0 or less when it is open.
std::int64_t RemainingSeconds(const ServerFunctionContext& context, const PackKind& kind,
                              std::int64_t unlockSeconds)
{
    // The stored time is in milliseconds and the wait in seconds. Opened at 1,000,000 with a wait
    // of 3600 and a clock of 1900 seconds: 3600 + 1000 - 1900 leaves 2700. An absent open time
    // reads as 0, so a pack kind not opened before is normally free at once.
    return unlockSeconds + context.UserInt(kind.openTimeKey) / 1000 - NowSeconds(context);
}

Json ReducePackOpeningTime(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"packType"});
    const std::string packType = arguments.Word("packType", {"Item", "Heroes"});
    const PackKind& kind = packType == "Heroes" ? kHeroPacks : kItemPacks;
    const auto unlock = context.content.Rules().packUnlockSeconds.find(kind.containerId);
    if (unlock == context.content.Rules().packUnlockSeconds.end())
        BackendRefusal::ContentFault(std::string("the pack ") + kind.containerId + " has no unlock time");
    const std::int64_t remaining = RemainingSeconds(context, kind, unlock->second);
    if (remaining <= 0)
        BackendRefusal::Refuse("the pack is not locked");
    // The pack type becomes part of the key, giving "reduceItem" and "reduceHeroes" their own
    // daily counts.
    context.CountDailyUse("reduce" + packType, kMaxDailyReductions, "no more wait reductions today");
    // Never further back than the moment the pack opens.
    const std::int64_t cut = std::min(kReduceSeconds, remaining);
    // The wait is shortened by moving the last opening back in time, since RemainingSeconds counts
    // from it. With 600 seconds left the cut is 600, not 1800, and the stored time drops by
    // 600,000 ms; it does not go below 0.
    context.SetUser(kind.openTimeKey, std::to_string(std::max<std::int64_t>(
                                          0, context.UserInt(kind.openTimeKey) - cut * 1000)));
    return {{"UserDataChange", context.UserDataChangeWire()}};
}

// Opens one owned container: it checks ownership, uses and drop table, then room in the inventory,
// then the timer or the payment, and at last grants the contents and takes one use. A refusal at
// any of these steps undoes the earlier ones.
Json UnlockContainer(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"containerInstanceID", "containerID", "paying"});
    const std::string instanceId = arguments.Id("containerInstanceID");
    const std::string containerId = arguments.Id("containerID");
    const bool paying = arguments.Bool("paying");
    BackendAccount& account = context.account;
    const std::optional<BackendAccount::Item> container = account.FindItem(instanceId);
    // The instance must match the container id sent with it, so a request cannot name one
    // container and open another.
    if (!container || container->itemId != containerId || container->itemClass != "Container")
        BackendRefusal::Refuse("the container is not owned by this account");
    if (!container->remainingUses || *container->remainingUses < 1)
        BackendRefusal::Refuse("the container has no use left");
    const auto rule = context.content.Rules().containers.find(containerId);
    if (rule == context.content.Rules().containers.end())
        BackendRefusal::ContentFault("the container " + containerId + " has no drop table");

    const bool heroPack = container->catalogVersion == "Characters";
    const PackKind& kind = heroPack ? kHeroPacks : kItemPacks;
    // Hero packs skip the inventory cap. For the others, list entries are counted, so a stack
    // counts once however many uses it has, and the contents of this pack are not yet included.
    if (!heroPack)
    {
        const std::vector<BackendAccount::Item> items = account.Items();
        const auto held = std::count_if(items.begin(), items.end(),
                                        [](const BackendAccount::Item& item)
                                        { return ItemCap::CountsTowardsCap(item.catalogVersion); });
        if (!ItemCap::MayOpenItemPack(held))
            BackendRefusal::Refuse("the inventory is full");
    }
    const auto unlock = context.content.Rules().packUnlockSeconds.find(containerId);
    // A container without an unlock time opens at once and leaves the stored open time untouched.
    if (unlock != context.content.Rules().packUnlockSeconds.end())
    {
        const std::int64_t remaining = RemainingSeconds(context, kind, unlock->second);
        if (remaining > 0)
        {
            // Paying matters just while time remains; a pack that is already open costs nothing
            // even when the request says it pays.
            if (!paying)
                BackendRefusal::Refuse("the pack is still locked");
            const int price = ServerAmounts::GetOpenNowPrice(
                remaining, context.TitleInt(kind.priceKey),
                static_cast<int>(
                    std::min<std::int64_t>(unlock->second, std::numeric_limits<std::int32_t>::max())));
            account.AddBalance(context.content.Rules().openNowCurrency, -price);
        }
        // Written for free and paid openings alike, so both start a new wait. The key belongs to
        // the kind, so opening one timed pack restarts the wait for other timed packs of that
        // kind.
        context.SetUser(kind.openTimeKey, std::to_string(account.Now()));
    }

    BackendAccount::Grants grants;
    account.GrantContainer(rule->first, rule->second, grants);
    // A pack may hold its own kind, so the instance is read again before its use is taken.
    const std::optional<BackendAccount::Item> current = account.FindItem(instanceId);
    // Suppose the instance had 2 uses and the grant raised it to 3: this writes 2, where the copy
    // read earlier would write 1 and lose the new one. If the instance is gone or has no count, 0
    // is written.
    account.SetRemainingUses(instanceId, current && current->remainingUses ? *current->remainingUses - 1 : 0);
    Json result = {{"UnlockedItemInstanceId", instanceId}, {"VirtualCurrency", context.Balances()}};
    context.PutGrants(result, grants, "NewCharactersResult");
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

} // namespace

void AddCampaignFunctions(ServerFunctionTable& table)
{
    // The names are what a request sends as "FunctionName", matched exactly. emplace keeps an
    // existing entry, so a name added twice would stay with its first function.
    table.emplace("getTimeEarning", GetTimeEarning);
    table.emplace("completedLevel", CompletedLevel);
    table.emplace("doubleLevelReward", DoubleLevelReward);
    table.emplace("reducePackOpeningTime", ReducePackOpeningTime);
    table.emplace("unlockContainer", UnlockContainer);
}

} // namespace ostrel
