// The account's own server functions: the daily check-in, account deletion, the quest counters
// the game reports, and the two quest claims.
#include "services/backend/ServerFunctionContext.h"

#include "progression/rules/ServerAmounts.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

// Every key a period reset may change; the check-in sends them all so the game's counters and
// claims follow the server after a day change.
constexpr const char* kResetKeys[] = {
    "questCounters",           "dailyQuestClaims",         "weeklyQuestClaims",         "monthlyQuestClaims",
    "dailyQuestRewardClaimed", "weeklyQuestRewardClaimed", "monthlyQuestRewardClaimed", "shopRVCounters",
    "shopCharacterRVCounters", "shopFreeClaims",           "shopInappCounters",
};

// Watching a video cannot be verified, and battles are reported by the game alone: both are
// bounded per UTC day so a modified game cannot fill every quest at once.
constexpr std::int64_t kMaxDailyVideos = 50;
constexpr std::int64_t kMaxDailyBattles = 500;

Json CheckIn(ServerFunctionContext& context)
{
    context.Arguments({});
    // The account's resets ran when this request began; what remains is to hand the game the result.
    for (const char* key : kResetKeys)
        context.SetUser(key, context.account.UserValue(key).value_or(""));
    return {{"UserDataChange", context.UserDataChangeWire()},
            {"GrantedItemInstances", Json::array()},
            {"NewCharacters", Json::array()}};
}

Json DeleteAccount(ServerFunctionContext& context)
{
    context.Arguments({});
    // Sessions, data, heroes, items and server state go with the account row; its custom id is free again.
    context.database.Prepare("DELETE FROM accounts WHERE id = ?").Bind(1, context.account.Id()).Run();
    return Json::object();
}

Json IncreaseQuestCounter(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"questIndex"});
    const auto type = static_cast<QuestType>(arguments.Int("questIndex", 0, 4));
    if (type != QuestType::StartBattle && type != QuestType::WatchVideo)
        BackendRefusal::Refuse("only battles started and videos watched are counted by the game");
    const std::int64_t limit = type == QuestType::WatchVideo ? kMaxDailyVideos : kMaxDailyBattles;
    if (context.QuestCount(type, "daily") >= limit)
        BackendRefusal::Refuse("the daily limit of this quest counter is reached");
    context.CountQuest(type, 1);
    return {{"UserDataChange", context.UserDataChangeWire()}};
}

struct QuestTab
{
    std::string word;
    std::vector<QuestReward> quests;
    std::string claimsKey;
    std::vector<bool> claims;
};

QuestTab ReadTab(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"questType"});
    QuestTab tab;
    tab.word = arguments.Word("questType", {"daily", "weekly", "monthly"});
    tab.quests = context.TitleRecords<QuestReward>(tab.word + "QuestRewards");
    tab.claimsKey = tab.word + "QuestClaims";
    const Json stored = context.UserArray(tab.claimsKey);
    for (std::size_t i = 0; i < tab.quests.size(); ++i)
        tab.claims.push_back(i < stored.size() && stored[i].is_boolean() && stored[i].get<bool>());
    return tab;
}

Json ReclaimQuestRewards(ServerFunctionContext& context)
{
    QuestTab tab = ReadTab(context);
    const int step = context.RewardStep();
    BackendAccount::Grants grants;
    std::int64_t questPoints = 0;
    bool claimedAny = false;
    // The claim names only the tab, so every finished quest of the tab not yet claimed is claimed.
    for (std::size_t i = 0; i < tab.quests.size(); ++i)
    {
        const QuestReward& quest = tab.quests[i];
        if (!ServerAmounts::IsQuestClaimable(quest, context.QuestCount(quest.type, tab.word), tab.claims[i]))
            continue;
        for (const RewardInfo& reward : ServerAmounts::GetQuestRewards(quest, step))
            context.Grant(reward, grants);
        questPoints += std::max(0, quest.QuestPoint);
        tab.claims[i] = true;
        claimedAny = true;
    }
    if (!claimedAny)
        BackendRefusal::Refuse("no " + tab.word + " quest can be claimed");
    context.SetUserArray(tab.claimsKey, Json(tab.claims));
    Json result = {{"VirtualCurrency", context.Balances()},
                   {"VirtualCurrencyChanges", grants.currencies},
                   {"UserDataChange", context.UserDataChangeWire()},
                   {"EarnedQuestPoints", questPoints}};
    return result;
}

Json ReclaimQuestProgressionRewards(ServerFunctionContext& context)
{
    const QuestTab tab = ReadTab(context);
    const std::vector<QuestProgressionReward> milestones =
        context.TitleRecords<QuestProgressionReward>(tab.word + "QuestProgressionRewards");
    const std::string claimedKey = tab.word + "QuestRewardClaimed";
    const int progression = ServerAmounts::GetQuestProgression(tab.quests, tab.claims);
    std::int64_t claimed = std::max<std::int64_t>(0, context.UserInt(claimedKey));
    const std::int64_t first = claimed;
    BackendAccount::Grants grants;
    // Every milestone the bar has reached is claimed, in order, as the claim names none.
    while (claimed < static_cast<std::int64_t>(milestones.size()) &&
           ServerAmounts::IsMilestoneClaimable(milestones[static_cast<std::size_t>(claimed)],
                                               static_cast<std::size_t>(claimed), progression, first))
    {
        const QuestProgressionReward& milestone = milestones[static_cast<std::size_t>(claimed)];
        context.account.GrantCurrency("HC", milestone.HC, grants);
        if (!milestone.itemID.empty())
            context.account.GrantOffer(milestone.itemID, grants);
        ++claimed;
    }
    if (claimed == first)
        BackendRefusal::Refuse("no " + tab.word + " quest milestone can be claimed");
    context.SetUser(claimedKey, std::to_string(claimed));
    Json result = {{"VirtualCurrency", context.Balances()}};
    context.PutGrants(result, grants, "NewCharacters");
    result["UserDataChange"] = context.UserDataChangeWire();
    return result;
}

} // namespace

void AddAccountFunctions(ServerFunctionTable& table)
{
    table.emplace("checkIn", CheckIn);
    table.emplace("deleteAccount", DeleteAccount);
    table.emplace("increaseQuestCounter", IncreaseQuestCounter);
    table.emplace("reclaimQuestRewards", ReclaimQuestRewards);
    table.emplace("reclaimQuestProgressionRewards", ReclaimQuestProgressionRewards);
}

} // namespace ostrel
