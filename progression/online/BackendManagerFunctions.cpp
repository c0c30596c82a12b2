/*
 * Turns quest claims, upgrades, purchases and pack openings into server function calls and spreads
 * the answers through the game. A public method parks its callback in the shared static state
 * before it sends; the answer handler looks it up there, so a new call made before the answer
 * replaces the callback that waits. The Run helpers take their callback as an argument instead,
 * which lets the loading and the check-in use them without touching those slots. CallFunction is
 * the common path: it unwraps the answer, fills a result record through a Read overload and picks
 * the success or the failure handler.
 */
#include <algorithm>
#include <random>
#include <variant>

#include "engine/core/Random.h"
#include "progression/online/BackendManagerAccess.h"

// The server functions: each sends "ExecuteFunction" with its argument record, reads its result
// record and hands it to the game's events before its pending callback runs.

namespace ostrel
{
namespace
{

using A = BackendManagerAccess;
using Json = nlohmann::json;
using Reader = BackendManagerAccess::Reader;
using Records = BackendManager;
using ItemList = BackendManager::ItemList;
using TextList = BackendManager::TextList;

// A hero granted more times than this in one unlock is a broken answer; the client stops there
// instead of listing without end.
constexpr std::int32_t kMaxRepeatedGrant = 1000;

// The braces fill the record by position, so the reads must stand in the order of the record's
// fields; two neighbours of the same type could be swapped without a compile error. No read is
// checked here: the reader keeps the error, and CallFunction asks for it once the whole record is
// read.
void Read(Reader& r, Records::CheckInResult& out)
{
    out = {r.TextMap("UserDataChange"), r.Items("GrantedItemInstances"), r.Characters("NewCharacters")};
}
void Read(Reader& r, Records::IncreaseQuestCounterResult& out)
{
    out = {r.TextMap("UserDataChange")};
}
// The two currency maps have the same type but different uses: VirtualCurrency is applied as the
// new balances, while VirtualCurrencyChanges is only handed on to the caller's callback.
void Read(Reader& r, Records::ReclaimQuestRewardResult& out)
{
    out = {r.Currencies("VirtualCurrency"), r.Currencies("VirtualCurrencyChanges"),
           r.TextMap("UserDataChange"), r.Int("EarnedQuestPoints")};
}
// Filled by name rather than by position. Index falls back to -1, the value the shop methods also
// report on failure, so a callback cannot take a missing index for entry 0.
void Read(Reader& r, Records::RewardResult& out)
{
    out.Index = r.Int("Index", -1);
    out.ItemInstance = r.Item("ItemInstance");
    out.VirtualCurrency = r.Currencies("VirtualCurrency");
    out.VirtualCurrencyChanges = r.Currencies("VirtualCurrencyChanges");
    out.GrantedItemInstances = r.Items("GrantedItemInstances");
    out.NewCharacters = r.Characters("NewCharacters");
    out.UserDataChange = r.TextMap("UserDataChange");
}
void Read(Reader& r, Records::IncreaseLevelResult& out)
{
    out = {r.Text("CharacterId"), r.Int("Level"), r.TextMap("UserDataChange"),
           r.Currencies("VirtualCurrency")};
}
void Read(Reader& r, Records::IncreaseRankResult& out)
{
    out = {r.Text("CharacterId"), r.Int("Rank"), r.Item("ItemInstance")};
}
void Read(Reader& r, Records::ResetCharacterResult& out)
{
    out = {r.Text("CharacterId"), r.Int("Level"), r.Currencies("VirtualCurrency")};
}
void Read(Reader& r, Records::UpgradeItemResult& out)
{
    out = {r.Text("CharacterId"), r.Item("ItemInstance"), r.Texts("DestroyedItems"),
           r.Currencies("VirtualCurrency"), r.TextMap("UserDataChange")};
}
void Read(Reader& r, Records::TimeEarningResult& out)
{
    out = {r.Currencies("VirtualCurrency"), r.TextMap("UserDataChange")};
}
// The heroes come under "NewCharactersResult" here and in the container answer, while the check-in
// and reward records use "NewCharacters"; the key has to match the function that answers.
void Read(Reader& r, Records::FinishLevelResult& out)
{
    out = {r.Currencies("VirtualCurrency"), r.Currencies("VirtualCurrencyChanges"),
           r.Items("GrantedItemInstances"), r.Characters("NewCharactersResult"), r.TextMap("UserDataChange")};
}
void Read(Reader& r, Records::ReducePackOpeningTimeResult& out)
{
    out = {r.TextMap("UserDataChange")};
}
void Read(Reader& r, Records::UnlockContainerInstanceResult& out)
{
    out = {r.Text("UnlockedItemInstanceId"),       r.Currencies("VirtualCurrency"),
           r.Currencies("VirtualCurrencyChanges"), r.Items("GrantedItemInstances"),
           r.Characters("NewCharactersResult"),    r.TextMap("UserDataChange")};
}

// A result that is not read.
void Read(Reader&, std::monostate&) {}

} // namespace

// Sends one server function (its name, its argument record unless it takes none, and the
// event-logging flag) and hands its read result to `onSuccess`, or logs and calls `onFailure`.
// The execution answer is {"FunctionResult": {...}} or, when the server script failed,
// {"Error": {"Message", "StackTrace"}}; an object with neither is the result itself.
template <typename Result>
void BackendManagerAccess::CallFunction(const FunctionSpec spec, Json argument,
                                        std::function<void(const Result&)> onSuccess,
                                        std::function<void()> onFailure)
{
    Json request = {{"FunctionName", spec.name}, {"LogEvent", true}};
    // Callers without arguments pass an empty object, and the parameter key is then left out of
    // the request altogether.
    if (!argument.empty())
        request["FunctionParameter"] = std::move(argument);
    // The spec and both handlers are captured by value, so the answer handler does not depend on
    // this call's stack frame.
    Send(BackendRequestName::ExecuteFunction, std::move(request),
         [spec, onSuccess, onFailure](const BackendAnswer& answer)
         {
             // The request itself failed, so there is no body to look at. This is the one failure
             // logged at the level the spec chooses; script errors and unreadable results are
             // logged as errors.
             if (!answer.IsSuccess())
             {
                 Log::Write(spec.failureLevel, spec.failureWords + answer.Error().report);
                 onFailure();
                 return;
             }
             const Json& body = answer.Result();
             // The object check comes first because only an object has keys. A body such as
             // {"Level": 3} is unwrapped and read directly, while {"Error": {...}} is wrapped and
             // leaves no result.
             const bool wrapped =
                 body.is_object() && (body.contains("FunctionResult") || body.contains("Error"));
             const Json* result = &body;
             if (wrapped)
             {
                 // A FunctionResult that is null counts the same as one that is absent: result
                 // becomes a null pointer. A non-null one is used even when an Error stands beside
                 // it.
                 const auto found = body.find("FunctionResult");
                 result = found == body.end() || found->is_null() ? nullptr : &*found;
             }
             // With {"FunctionResult": null} and no Error, a call that reads no result succeeds
             // here, while a call that expects a record goes on to the script error below. The
             // lookup of "Error" is reached only when result is null, which implies that the body
             // is an object.
             if constexpr (std::is_same_v<Result, std::monostate>)
             {
                 // A function whose result is not read succeeds unless its script failed.
                 if (result != nullptr || !body.contains("Error"))
                 {
                     onSuccess(Result{});
                     return;
                 }
             }
             if (result == nullptr)
             {
                 LogScriptError(spec, body);
                 onFailure();
                 return;
             }
             Reader reader(*result);
             Result record{};
             Read(reader, record);
             // Checked once, after the whole record is read and before the success handler runs,
             // so an answer with one unreadable field changes nothing in the game.
             if (!reader.ok())
             {
                 if (spec.guarded)
                     LogGuarded(spec, reader.error(), *result);
                 else
                     Log::Error(std::string(spec.failureWords) + "unreadable result: " + reader.error());
                 onFailure();
                 return;
             }
             // Without the guard, an exception from the success handler leaves this lambda and
             // travels on to whatever delivered the answer.
             if (!spec.guarded)
             {
                 onSuccess(record);
                 return;
             }
             // A guarded call turns an exception from the success handler into a failure and logs
             // the raw result with it. Events that the handler raised before the throw are not
             // taken back.
             try
             {
                 onSuccess(record);
             }
             catch (const std::exception& failure)
             {
                 LogGuarded(spec, failure.what(), *result);
                 onFailure();
             }
         });
}

// Needs a body that is an object, which holds because CallFunction gets here only with a wrapped
// answer. If no Error object is carried, a spec with scriptErrorOnlyWhenCarried logs nothing, and
// the others log two empty lines.
void BackendManagerAccess::LogScriptError(const FunctionSpec& spec, const Json& body)
{
    const auto error = body.find("Error");
    const bool carried = error != body.end() && error->is_object();
    if (!carried && spec.scriptErrorOnlyWhenCarried)
        return;
    // Gives an empty string for a missing Error, a missing field or a field that is not text, so
    // an odd error answer cannot make the logging throw a type error.
    const auto text = [&](const char* key)
    {
        if (!carried)
            return std::string();
        const auto field = error->find(key);
        return field != error->end() && field->is_string() ? field->get<std::string>() : std::string();
    };
    Log::Error(text("Message"));
    Log::Error(text("StackTrace"));
}

// Writes three lines: what went wrong, the server function's name in the form of a call site, and
// the full result, so that the answer can be examined from the log alone.
void BackendManagerAccess::LogGuarded(const FunctionSpec& spec, const std::string& message,
                                      const Json& result)
{
    Log::Error(message);
    Log::Error(std::string("at BackendManager::") + spec.name);
    Log::Error(result.dump());
}

// Shared by the public CheckIn and by the loading, which is why the callback comes in as an
// argument. Granted items are raised one by one before the heroes are applied, and the callback
// runs only after both.
void BackendManagerAccess::RunCheckIn(M::BoolCallback done)
{
    CallFunction<M::CheckInResult>(
        {"checkIn", "Check In Failed : "}, Json::object(),
        [done](const M::CheckInResult& result)
        {
            ApplyUserData(result.UserDataChange);
            for (const ItemInstance& item : result.GrantedItemInstances)
            {
                M::onGetPlayerItemData.Invoke(item);
                // A granted pack of this kind is opened at once, without payment. Its step is
                // counted before done runs: in a loading with 4 of 5 steps finished, the count
                // goes to 4 of 6, then done makes it 5 of 6, and the loading waits for the pack.
                // Counted later, the loading could end at 5 of 5 with the pack still unopened.
                if (Contains(item.ItemId, "BetaRewardCharacterPack"))
                {
                    M::IncreaseLoadingStarted();
                    RunOpenPack(item.ItemInstanceId, item.ItemId, false,
                                [](bool, const TextList&, const TextList&) { M::IncreaseLoadingFinished(); });
                }
            }
            ApplyCharacters(result.NewCharacters);
            done(true);
            Log::Info("Check In Success");
        },
        [done] { done(false); });
}

void BackendManager::CheckIn(BoolCallback callback)
{
    s_state.onCheckInDone = std::move(callback);
    A::RunCheckIn([](bool success) { A::Report(s_state.onCheckInDone, success); });
}

// Uses std::monostate as its result type, so the content of the answer is ignored and only a
// failed request or a script error without a result counts as failure. The player id, ticket and
// other session state are left as they are.
void BackendManager::DeleteAccount(BoolCallback callback)
{
    s_state.onDeleteAccountDone = std::move(callback);
    A::CallFunction<std::monostate>(
        {"deleteAccount", "Delete Account Failed : "}, Json::object(),
        [](const std::monostate&)
        {
            Log::Info("Delete Account Success");
            A::Report(s_state.onDeleteAccountDone, true);
        },
        [] { A::Report(s_state.onDeleteAccountDone, false); });
}

void BackendManager::IncreaseQuestCounter(int questIndex, BoolCallback callback)
{
    s_state.onIncreaseQuestCounter = std::move(callback);
    A::CallFunction<IncreaseQuestCounterResult>(
        {"increaseQuestCounter", "Increase Quest Counter Failed : "}, {{"questIndex", questIndex}},
        [](const IncreaseQuestCounterResult& result)
        {
            A::ApplyUserData(result.UserDataChange);
            A::Report(s_state.onIncreaseQuestCounter, true);
            Log::Info("Increase Quest Counter Success");
        },
        [] { A::Report(s_state.onIncreaseQuestCounter, false); });
}

void BackendManager::ReclaimQuestRewards(const std::string& questType, RewardCallback callback)
{
    s_state.onReclaimQuestReward = std::move(callback);
    A::CallFunction<ReclaimQuestRewardResult>(
        {"reclaimQuestRewards", "Reclaim Quest Reward Failed : "}, {{"questType", questType}},
        [](const ReclaimQuestRewardResult& result)
        {
            A::ApplyBalances(result.VirtualCurrency);
            A::ApplyUserData(result.UserDataChange);
            // The earned quest points arrive outside the currency changes, so they are added to a
            // copy under "QP" to reach the callback in the same map. Changes of {"X": 50} with 20
            // earned points become {"X": 50, "QP": 20}; a "QP" entry already present is
            // overwritten. The balances applied above do not include this value.
            CurrencyMap changes = result.VirtualCurrencyChanges;
            changes["QP"] = result.EarnedQuestPoints;
            A::Report(s_state.onReclaimQuestReward, true, ItemList(), changes);
            Log::Info("Reclaim Quest Reward Success");
        },
        [] { A::Report(s_state.onReclaimQuestReward, false, ItemList(), CurrencyMap()); });
}

// Goes through the shared currency reward path, so unlike ReclaimQuestRewards it can report
// granted items and adds no "QP" entry to the changes.
void BackendManager::ReclaimQuestProgressionRewards(const std::string& questType, RewardCallback callback)
{
    s_state.onReclaimQuestProgressionReward = std::move(callback);
    A::RunCurrencyReward({"reclaimQuestProgressionRewards", "Reclaim Quest Progression Reward Failed : "},
                         {{"questType", questType}}, "Reclaim Quest Progression Reward Success",
                         [](bool success, const ItemList& items, const CurrencyMap& changes)
                         { A::Report(s_state.onReclaimQuestProgressionReward, success, items, changes); });
}

void BackendManager::IncreaseCharacterLevel(const std::string& characterID, const std::string& characterName,
                                            int targetLevel, BoolCallback callback)
{
    s_state.onIncreaseCharacterLevel = std::move(callback);
    // The level argument lowers only the message for a failed request to Info; a script error or
    // an unreadable result is still logged as an error.
    A::CallFunction<IncreaseLevelResult>(
        {"increaseCharacterLevel", "Increase Character Level Failed : ", LogLevel::Info},
        {{"characterID", characterID}, {"characterName", characterName}, {"targetLevel", targetLevel}},
        [](const IncreaseLevelResult& result)
        {
            // The new level is sent as text under "lvl" through the event that also carries loaded
            // character data, so 12 becomes {"lvl": "12"}. The map holds this one key and is not
            // the character's full data.
            onGetPlayerCharacterData.Invoke(
                result.CharacterId, UserDataMap{{"lvl", UserDataRecord{std::to_string(result.Level)}}});
            A::ApplyUserData(result.UserDataChange);
            A::ApplyBalances(result.VirtualCurrency);
            A::Report(s_state.onIncreaseCharacterLevel, true);
        },
        [] { A::Report(s_state.onIncreaseCharacterLevel, false); });
}

void BackendManager::IncreaseCharacterRank(const std::string& characterId, const std::string& characterName,
                                           BoolCallback callback)
{
    s_state.onIncreaseCharacterLevel = std::move(callback);
    A::CallFunction<IncreaseRankResult>(
        {"increaseCharacterRank", "Increase Character Level Failed : "},
        {{"characterId", characterId}, {"characterName", characterName}},
        [](const IncreaseRankResult& result)
        {
            // The rank travels under the key "ascensionLevel", again as text and as the only key
            // in the map.
            onGetPlayerCharacterData.Invoke(
                result.CharacterId,
                UserDataMap{{"ascensionLevel", UserDataRecord{std::to_string(result.Rank)}}});
            // The item is optional in the answer; without one, no item event is raised and the
            // call still succeeds.
            if (result.ItemInstance)
                onGetPlayerItemData.Invoke(*result.ItemInstance);
            A::Report(s_state.onIncreaseCharacterLevel, true);
        },
        [] { A::Report(s_state.onIncreaseCharacterLevel, false); });
}

void BackendManager::ResetCharacter(const std::string& characterID, BoolCallback callback)
{
    s_state.onResetCharacter = std::move(callback);
    A::CallFunction<ResetCharacterResult>(
        {"resetCharacter", "Reset Character Failed : "}, {{"characterID", characterID}},
        [](const ResetCharacterResult& result)
        {
            // The level shown after a reset is the one the server answers with, not a starting
            // level assumed by the client.
            onGetPlayerCharacterData.Invoke(
                result.CharacterId, UserDataMap{{"lvl", UserDataRecord{std::to_string(result.Level)}}});
            A::ApplyBalances(result.VirtualCurrency);
            A::Report(s_state.onResetCharacter, true);
        },
        [] { A::Report(s_state.onResetCharacter, false); });
}

void BackendManager::UpgradeItem(const std::string& itemID, const TextList& itemsTodestroy,
                                 BoolCallback callback)
{
    s_state.onUpgradeItem = std::move(callback);
    A::CallFunction<UpgradeItemResult>(
        {"upgradeItem", "Upgrade Item Failed : "}, {{"itemID", itemID}, {"itemsTodestroy", itemsTodestroy}},
        [](const UpgradeItemResult& result)
        {
            if (result.ItemInstance)
                onGetPlayerItemData.Invoke(*result.ItemInstance);
            // Removal follows the ids in the answer, not the itemsTodestroy list that was sent, so
            // an item the server did not report as destroyed stays in the game.
            for (const std::string& destroyed : result.DestroyedItems)
                onRemovePlayerItem.Invoke(destroyed);
            A::ApplyBalances(result.VirtualCurrency);
            A::ApplyUserData(result.UserDataChange);
            A::Report(s_state.onUpgradeItem, true);
        },
        [] { A::Report(s_state.onUpgradeItem, false); });
}

void BackendManager::GetTimeEarning(int multiplier, BoolCallback callback)
{
    s_state.onGetTimeEarningDone = std::move(callback);
    A::CallFunction<TimeEarningResult>(
        {"getTimeEarning", "Get Time Earning Failed : "}, {{"multiplier", multiplier}},
        [](const TimeEarningResult& result)
        {
            A::ApplyUserData(result.UserDataChange);
            A::ApplyBalances(result.VirtualCurrency);
            A::Report(s_state.onGetTimeEarningDone, true);
        },
        [] { A::Report(s_state.onGetTimeEarningDone, false); });
}

// Common body of the two level reward calls, which differ in function name, failure text and
// callback slot. No argument is sent, so the server has to know by itself which level is meant.
void BackendManagerAccess::RunLevelReward(const FunctionSpec spec, M::LevelRewardCallback done)
{
    CallFunction<M::FinishLevelResult>(
        spec, Json::object(),
        [done](const M::FinishLevelResult& result)
        {
            ApplyBalances(result.VirtualCurrency);
            ApplyItems(result.GrantedItemInstances);
            // ApplyCharacters fills this list while it applies the new heroes, so the callback can
            // show them without reading the records again.
            TextList heroes;
            ApplyCharacters(result.NewCharactersResult, &heroes);
            ApplyUserData(result.UserDataChange);
            done(true, heroes, result.GrantedItemInstances, result.VirtualCurrencyChanges);
        },
        [done] { done(false, TextList(), ItemList(), CurrencyMap()); });
}

void BackendManager::FinishLevel(LevelRewardCallback callback)
{
    s_state.onLevelFinishDone = std::move(callback);
    A::RunLevelReward(
        {"completedLevel", "Finish Level Failed : "},
        [](bool success, const TextList& heroes, const ItemList& items, const CurrencyMap& changes)
        { A::Report(s_state.onLevelFinishDone, success, heroes, items, changes); });
}

// Takes the same path as FinishLevel but has its own slot, so both requests can be pending at once
// without losing a callback.
void BackendManager::DoubleLevelReward(LevelRewardCallback callback)
{
    s_state.onDoubleLevelRewardDone = std::move(callback);
    A::RunLevelReward(
        {"doubleLevelReward", "Double Level Reward Failed : "},
        [](bool success, const TextList& heroes, const ItemList& items, const CurrencyMap& changes)
        { A::Report(s_state.onDoubleLevelRewardDone, success, heroes, items, changes); });
}

void BackendManager::ReducePackOpeningTime(const std::string& packType, BoolCallback callback)
{
    s_state.onReducePackOpeningTime = std::move(callback);
    A::CallFunction<ReducePackOpeningTimeResult>(
        {"reducePackOpeningTime", "Increase Quest Counter Failed : "}, {{"packType", packType}},
        [](const ReducePackOpeningTimeResult& result)
        {
            A::ApplyUserData(result.UserDataChange);
            A::Report(s_state.onReducePackOpeningTime, true);
            Log::Info("Increase Quest Counter Success");
        },
        [] { A::Report(s_state.onReducePackOpeningTime, false); });
}

// Takes its callback as an argument because several packs can be opening at once during a loading
// or a check-in, each with its own completion. The paying flag is only passed on to the server;
// nothing is charged on this side.
void BackendManagerAccess::RunOpenPack(const std::string& containerInstanceID, const std::string& containerID,
                                       bool paying, M::OpenPackCallback done)
{
    FunctionSpec spec{"unlockContainer", "Open Pack Failed : "};
    // An answer with neither a result nor an Error still calls done with false, but leaves no
    // script error lines in the log.
    spec.scriptErrorOnlyWhenCarried = true;
    CallFunction<M::UnlockContainerInstanceResult>(
        spec,
        {{"containerInstanceID", containerInstanceID}, {"containerID", containerID}, {"paying", paying}},
        [done](const M::UnlockContainerInstanceResult& result)
        {
            Log::Info("Unlock Container Instance Success");
            // The opened container is reduced first, before its contents are announced.
            M::onReduceItemUses.Invoke(result.UnlockedItemInstanceId);
            TextList itemIds;
            for (const ItemInstance& item : result.GrantedItemInstances)
            {
                M::onGetPlayerItemData.Invoke(item);
                // A hero from the characters catalog is listed once for each use it was granted,
                // other items once. UsesIncrementedBy of 3 lists the id three times, a missing or
                // negative value lists it not at all, and 5000 is cut to 1000. The item event
                // above is raised once per item in any case.
                const std::int32_t repeat =
                    item.CatalogVersion == kCharactersCatalog
                        ? std::clamp(item.UsesIncrementedBy.value_or(0), 0, kMaxRepeatedGrant)
                        : 1;
                itemIds.insert(itemIds.end(), static_cast<std::size_t>(repeat), item.ItemId);
            }
            TextList heroes;
            ApplyCharacters(result.NewCharactersResult, &heroes);
            ApplyUserData(result.UserDataChange);
            ApplyBalances(result.VirtualCurrency);
            // Only the item ids are shuffled, so repeated grants need not stand side by side; the
            // heroes keep the order in which they were applied.
            done(true, heroes, Shuffled(std::move(itemIds)));
        },
        [done] { done(false, TextList(), TextList()); });
}

void BackendManager::OpenPack(const std::string& containerInstanceID, const std::string& containerID,
                              bool paying, OpenPackCallback callback)
{
    s_state.onOpenPackDone = std::move(callback);
    A::RunOpenPack(containerInstanceID, containerID, paying,
                   [](bool success, const TextList& heroes, const TextList& itemIds)
                   { A::Report(s_state.onOpenPackDone, success, heroes, itemIds); });
}

// successLine is kept as a bare pointer until the answer arrives, so it must outlive the request;
// the callers pass string literals. On failure the callback gets -1 and not the index that was
// asked for.
void BackendManagerAccess::RunShopReward(const FunctionSpec spec, int index, const char* successLine,
                                         M::IndexRewardCallback done)
{
    CallFunction<M::IncreaseShopRVCounterResult>(
        spec, {{"index", index}},
        [done, successLine](const M::IncreaseShopRVCounterResult& result)
        {
            ApplyBalances(result.VirtualCurrency);
            ApplyItems(result.GrantedItemInstances);
            ApplyCharacters(result.NewCharacters);
            ApplyUserData(result.UserDataChange);
            done(true, result.Index, result.GrantedItemInstances, result.VirtualCurrencyChanges);
            Log::Info(successLine);
        },
        [done] { done(false, -1, ItemList(), CurrencyMap()); });
}

void BackendManager::IncreaseShopRVCounter(int index, IndexRewardCallback callback)
{
    s_state.onIncreaseShopRVCounter = std::move(callback);
    A::RunShopReward({"increaseShopRVCounter", "Increase Shop RV Counter Failed : "}, index,
                     "Increase Shop RV Counter Success",
                     [](bool success, int at, const ItemList& items, const CurrencyMap& changes)
                     { A::Report(s_state.onIncreaseShopRVCounter, success, at, items, changes); });
}

void BackendManager::ClaimFreeShopReward(int index, IndexRewardCallback callback)
{
    s_state.onFreeShopRewardClaimed = std::move(callback);
    A::RunShopReward({"claimFreeShopReward", "Claim Free Shop Reward Failed : "}, index,
                     "Claim Free Shop Reward Success",
                     [](bool success, int at, const ItemList& items, const CurrencyMap& changes)
                     { A::Report(s_state.onFreeShopRewardClaimed, success, at, items, changes); });
}

// The callback of this shop has no currency part, so only items, heroes and user data are taken
// from the result.
void BackendManager::IncreaseCharacterShopRVCounter(int index, IndexItemsCallback callback)
{
    s_state.onIncreaseCharacterShopRVCounter = std::move(callback);
    A::CallFunction<IncreaseCharacterShopRVCounterResult>(
        {"increaseCharacterShopRVCounter", "Increase Character Shop RV Counter Failed : "},
        {{"index", index}},
        [](const IncreaseCharacterShopRVCounterResult& result)
        {
            A::ApplyItems(result.GrantedItemInstances);
            A::ApplyCharacters(result.NewCharacters);
            A::ApplyUserData(result.UserDataChange);
            A::Report(s_state.onIncreaseCharacterShopRVCounter, true, result.Index,
                      result.GrantedItemInstances);
            Log::Info("Increase Character Shop RV Counter Success");
        },
        [] { A::Report(s_state.onIncreaseCharacterShopRVCounter, false, -1, ItemList()); });
}

// Common path for rewards that may carry currency. The text for successLine must outlive the
// request, as in RunShopReward.
void BackendManagerAccess::RunCurrencyReward(const FunctionSpec spec, Json argument, const char* successLine,
                                             M::RewardCallback done)
{
    CallFunction<M::RewardResult>(
        spec, std::move(argument),
        [done, successLine](const M::RewardResult& result)
        {
            // A single ItemInstance is raised as an event only; the list handed to done holds just
            // the GrantedItemInstances.
            if (result.ItemInstance)
                M::onGetPlayerItemData.Invoke(*result.ItemInstance);
            ApplyBalances(result.VirtualCurrency);
            ApplyItems(result.GrantedItemInstances);
            ApplyCharacters(result.NewCharacters);
            ApplyUserData(result.UserDataChange);
            done(true, result.GrantedItemInstances, result.VirtualCurrencyChanges);
            Log::Info(successLine);
        },
        [done] { done(false, ItemList(), CurrencyMap()); });
}

// The one call with the guard set: if applying or reporting the reward throws a standard
// exception, the raw result is logged and done is called with false. The loading uses this helper
// directly, so that several purchases can be consumed at once with separate callbacks.
void BackendManagerAccess::RunConsumeInappItem(const std::string& itemInstanceId, M::RewardCallback done)
{
    FunctionSpec spec{"consumeInappItem", "Buy Currency Shop Item Failed : "};
    spec.guarded = true;
    RunCurrencyReward(spec, {{"itemInstanceId", itemInstanceId}}, "Claim Free Shop Reward Success",
                      std::move(done));
}

void BackendManager::ConsumeInappItem(const std::string& itemInstanceId, RewardCallback callback)
{
    s_state.onConsumeInappItem = std::move(callback);
    A::RunConsumeInappItem(itemInstanceId, [](bool success, const ItemList& items, const CurrencyMap& changes)
                           { A::Report(s_state.onConsumeInappItem, success, items, changes); });
}

// Uses the same reward path as ConsumeInappItem but without the guard, so an exception from its
// success handler is not caught there.
void BackendManager::BuyCurrencyShopItem(int index, RewardCallback callback)
{
    s_state.onCurrencyShopItemBought = std::move(callback);
    A::RunCurrencyReward({"buyCurrencyShopItem", "Buy Currency Shop Item Failed : "}, {{"index", index}},
                         "Claim Free Shop Reward Success",
                         [](bool success, const ItemList& items, const CurrencyMap& changes)
                         { A::Report(s_state.onCurrencyShopItemBought, success, items, changes); });
}

// Every id gets a random non-negative key; equal keys keep their order.
TextList BackendManagerAccess::Shuffled(TextList ids)
{
    // A seed source set in the shared state makes the order repeatable. Otherwise two 32-bit draws
    // are joined into one 64-bit seed: 1 and 2 give 0x100000002.
    std::uint64_t seed = 0;
    if (M::s_state.shuffleSeeds)
        seed = M::s_state.shuffleSeeds();
    else
    {
        std::random_device entropy;
        seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    }
    Random random(seed);
    std::vector<std::pair<std::uint32_t, std::string>> keyed;
    keyed.reserve(ids.size());
    // One key is drawn per id in list order, so the same seed and the same list give the same
    // result. The shift drops the lowest bit and leaves keys from 0 to 2147483647.
    for (std::string& id : ids)
        keyed.emplace_back(random.NextUInt32() >> 1, std::move(id));
    // Compares the keys alone, so the text of an id has no influence on its place. Ids a, b, c
    // with keys 7, 3, 7 come out as b, a, c.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TextList shuffled;
    shuffled.reserve(keyed.size());
    for (auto& [key, id] : keyed)
        shuffled.push_back(std::move(id));
    return shuffled;
}

} // namespace ostrel
