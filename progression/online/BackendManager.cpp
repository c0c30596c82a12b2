#include "progression/online/BackendManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "progression/CatalogManager.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/PlayerProfileBackend.h"
#include "progression/rules/VersionNumber.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;
using ItemList = BackendManager::ItemList;
using TextList = BackendManager::TextList;
using CharacterList = BackendManager::CharacterList;

// A store item or a granted hero repeated beyond these counts is a broken answer; the client
// stops there instead of sending or listing without end.
constexpr std::int32_t kMaxStoreItemUses = 100;
constexpr std::int32_t kMaxRepeatedGrant = 1000;

constexpr const char* kCharactersCatalog = "Characters";
constexpr const char* kItemsCatalog = "Items";
constexpr const char* kInAppCatalog = "InAppPurchases";

// Reads the fields of one answer object; the first problem is kept and every later read gives
// an empty value, so a record is either read whole or refused.
class Reader
{
public:
    explicit Reader(const Json& object) : m_object(object)
    {
        if (!object.is_object())
            Fail("the answer is not an object");
    }

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    const Json* Find(const char* key) const
    {
        if (!ok())
            return nullptr;
        const auto found = m_object.find(key);
        return found == m_object.end() || found->is_null() ? nullptr : &*found;
    }

    std::string Text(const char* key)
    {
        const Json* value = Find(key);
        if (value == nullptr)
            return {};
        if (!value->is_string())
            return Fail(std::string("\"") + key + "\" is not a text"), std::string();
        return value->get<std::string>();
    }

    bool Flag(const char* key)
    {
        const Json* value = Find(key);
        if (value == nullptr)
            return false;
        if (!value->is_boolean())
            return Fail(std::string("\"") + key + "\" is not a flag"), false;
        return value->get<bool>();
    }

    std::int32_t Int(const char* key, std::int32_t fallback = 0)
    {
        const Json* value = Find(key);
        if (value == nullptr)
            return fallback;
        const bool inRange =
            value->is_number_integer() &&
            (value->is_number_unsigned()
                 ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                 : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!inRange)
            return Fail(std::string("\"") + key + "\" is not a whole number"), fallback;
        return static_cast<std::int32_t>(value->get<std::int64_t>());
    }

    UserDataMap TextMap(const char* key) { return ReadWith(key, TextMapFromJson); }
    UserDataMap ValueMap(const char* key) { return ReadWith(key, UserDataMapFromJson); }
    CurrencyMap Currencies(const char* key) { return ReadWith(key, CurrencyMapFromJson); }

    std::optional<ItemInstance> Item(const char* key)
    {
        const Json* value = Find(key);
        if (value == nullptr)
            return std::nullopt;
        std::string error;
        auto item = ItemInstance::FromJson(*value, error);
        if (!item)
            Fail(std::string("\"") + key + "\": " + error);
        return item;
    }

    ItemList Items(const char* key)
    {
        ItemList items;
        for (const Json& entry : Array(key))
        {
            std::string error;
            auto item = ItemInstance::FromJson(entry, error);
            if (!item)
                return Fail(std::string("\"") + key + "\": " + error), ItemList();
            items.push_back(std::move(*item));
        }
        return items;
    }

    CharacterList Characters(const char* key)
    {
        CharacterList characters;
        for (const Json& entry : Array(key))
        {
            Reader reader(entry);
            BackendManager::CharacterResult character{reader.Text("CharacterId"),
                                                      reader.Text("CharacterType"), reader.TextMap("Data")};
            if (!reader.ok() || character.CharacterId.empty())
                return Fail(std::string("\"") + key + "\": a character " +
                            (reader.ok() ? "lacks \"CharacterId\"" : reader.error())),
                       CharacterList();
            characters.push_back(std::move(character));
        }
        return characters;
    }

    TextList Texts(const char* key)
    {
        TextList texts;
        for (const Json& entry : Array(key))
        {
            if (!entry.is_string())
                return Fail(std::string("\"") + key + "\" holds a value that is not a text"), TextList();
            texts.push_back(entry.get<std::string>());
        }
        return texts;
    }

    const Json& Array(const char* key)
    {
        static const Json kEmpty = Json::array();
        const Json* value = Find(key);
        if (value == nullptr)
            return kEmpty;
        if (!value->is_array())
            return Fail(std::string("\"") + key + "\" is not a list"), kEmpty;
        return *value;
    }

    void Fail(std::string error)
    {
        if (m_error.empty())
            m_error = std::move(error);
    }

private:
    template <typename Map>
    Map ReadWith(const char* key, std::optional<Map> (*read)(const Json&, std::string&))
    {
        const Json* value = Find(key);
        if (value == nullptr)
            return {};
        std::string error;
        auto map = read(*value, error);
        if (!map)
            return Fail(std::string("\"") + key + "\": " + error), Map();
        return std::move(*map);
    }

    const Json& m_object;
    std::string m_error;
};

using Records = BackendManager;

void Read(Reader& r, Records::CheckInResult& out)
{
    out = {r.TextMap("UserDataChange"), r.Items("GrantedItemInstances"), r.Characters("NewCharacters")};
}
void Read(Reader& r, Records::IncreaseQuestCounterResult& out)
{
    out = {r.TextMap("UserDataChange")};
}
void Read(Reader& r, Records::ReclaimQuestRewardResult& out)
{
    out = {r.Currencies("VirtualCurrency"), r.Currencies("VirtualCurrencyChanges"),
           r.TextMap("UserDataChange"), r.Int("EarnedQuestPoints")};
}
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

// Reports to a slot through a copy: the callback may make a new call of its kind, which replaces
// the slot while it runs.
template <typename Callback, typename... Args>
void Report(const Callback& slot, const Args&... args)
{
    if (slot)
    {
        const Callback callback = slot;
        callback(args...);
    }
}

// How a server function logs a failure.
struct FunctionSpec
{
    const char* name;
    const char* failureWords;
    LogLevel failureLevel = LogLevel::Error;
    // "consumeInappItem": a result that cannot be read or applied is caught and logged whole.
    bool guarded = false;
    // "unlockContainer": a result-less answer logs the script error only when it carries one.
    bool scriptErrorOnlyWhenCarried = false;
};

} // namespace

// The client's private state and steps.
struct BackendManagerAccess
{
    using M = BackendManager;

    static inline ABackendTransport* transport = nullptr;
    static inline const AUtcClock* clock = nullptr;
    static inline std::function<std::uint64_t()> shuffleSeeds;
    static inline std::string sessionTicket;
    // Each `Initialise` starts a new loading; answers of an older one no longer move the counter.
    static inline std::uint64_t generation = 0;
    // A step of the running loading failed: its completion raises nothing.
    static inline bool loadingFailed = false;
    static inline bool wired = false;
    // Local refusals (an unreadable receipt) answer on the next frame, as the backend would.
    static inline std::deque<std::function<void()>> deferred;

    static inline M::BoolCallback onCheckInDone, onDeleteAccountDone, onIncreaseQuestCounter,
        onIncreaseCharacterLevel, onResetCharacter, onUpgradeItem, onGetTimeEarningDone,
        onReducePackOpeningTime, onUpdateUserData, onUpdateCharacterData, onModifyUserVirtualCurrency;
    static inline M::RewardCallback onReclaimQuestReward, onReclaimQuestProgressionReward, onConsumeInappItem,
        onCurrencyShopItemBought;
    static inline M::LevelRewardCallback onLevelFinishDone, onDoubleLevelRewardDone;
    static inline M::OpenPackCallback onOpenPackDone;
    static inline M::IndexRewardCallback onIncreaseShopRVCounter, onFreeShopRewardClaimed;
    static inline M::IndexItemsCallback onIncreaseCharacterShopRVCounter;
    static inline M::ItemsCallback onPurchaseItem;

    static void Send(const char* name, Json argument, ABackendTransport::Completion completion)
    {
        OSTREL_REQUIRE(transport != nullptr, "the backend client needs a transport before its first request");
        WireGame();
        transport->Send(BackendRequest{name, std::move(argument), sessionTicket}, std::move(completion));
    }

    static std::int64_t NowSeconds()
    {
        if (clock != nullptr)
            return clock->NowSeconds();
        if (Engine::Exists())
            return Engine::Current().utcClock().NowSeconds();
        return SystemUtcClock().NowSeconds();
    }

    static void WireGame();

    // Loading steps.
    static std::function<void()> FinishStepOf(std::uint64_t loading)
    {
        return [loading]
        {
            if (loading == generation)
                M::IncreaseLoadingFinished();
        };
    }
    static void FailStep(std::uint64_t loading)
    {
        if (loading != generation)
            return;
        if (!loadingFailed)
        {
            loadingFailed = true;
            M::onLoadingFinished.Invoke(false, "");
        }
        // A retry must read the catalogs and the title data again.
        M::s_catalogInitialized = false;
        M::IncreaseLoadingFinished();
    }

    static void Login(bool createAccount);
    static void OnLoginAnswer(std::uint64_t loading, const BackendAnswer& answer);
    static void ReadCatalog(const char* version, std::uint64_t loading);
    static void ReadCharacterData(const std::string& characterId, bool readOnly, std::uint64_t loading);

    // Shared application steps.
    static void ApplyBalances(const CurrencyMap& balances)
    {
        for (const auto& [code, balance] : balances)
            M::onUpdateCurrency.Invoke(code, balance);
    }
    static void ApplyItems(const ItemList& items)
    {
        for (const ItemInstance& item : items)
            M::onGetPlayerItemData.Invoke(item);
    }
    static void ApplyCharacters(const CharacterList& characters, TextList* heroTypes = nullptr)
    {
        for (const M::CharacterResult& character : characters)
        {
            UserDataMap data = character.Data;
            data["characterType"] = UserDataRecord{character.CharacterType};
            M::onGetPlayerCharacterData.Invoke(character.CharacterId, data);
            if (heroTypes != nullptr)
                heroTypes->push_back(character.CharacterType);
        }
    }
    static void ApplyUserData(const UserDataMap& changes) { M::onGetUserData.Invoke(changes); }

    // Sends one server function (its name, its argument record unless it takes none, and the
    // event-logging flag) and hands its read result to `onSuccess`, or logs and calls `onFailure`.
    // The execution answer is {"FunctionResult": {...}} or, when the server script failed,
    // {"Error": {"Message", "StackTrace"}}; an object with neither is the result itself.
    template <typename Result>
    static void CallFunction(const FunctionSpec spec, Json argument,
                             std::function<void(const Result&)> onSuccess, std::function<void()> onFailure)
    {
        Json request = {{"FunctionName", spec.name}, {"LogEvent", true}};
        if (!argument.empty())
            request["FunctionParameter"] = std::move(argument);
        Send(BackendRequestName::ExecuteFunction, std::move(request),
             [spec, onSuccess, onFailure](const BackendAnswer& answer)
             {
                 if (!answer.IsSuccess())
                 {
                     Log::Write(spec.failureLevel, spec.failureWords + answer.Error().report);
                     onFailure();
                     return;
                 }
                 const Json& body = answer.Result();
                 const bool wrapped =
                     body.is_object() && (body.contains("FunctionResult") || body.contains("Error"));
                 const Json* result = &body;
                 if (wrapped)
                 {
                     const auto found = body.find("FunctionResult");
                     result = found == body.end() || found->is_null() ? nullptr : &*found;
                 }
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
                 if (!reader.ok())
                 {
                     if (spec.guarded)
                         LogGuarded(spec, reader.error(), *result);
                     else
                         Log::Error(std::string(spec.failureWords) + "unreadable result: " + reader.error());
                     onFailure();
                     return;
                 }
                 if (!spec.guarded)
                 {
                     onSuccess(record);
                     return;
                 }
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

    static void LogScriptError(const FunctionSpec& spec, const Json& body)
    {
        const auto error = body.find("Error");
        const bool carried = error != body.end() && error->is_object();
        if (!carried && spec.scriptErrorOnlyWhenCarried)
            return;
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

    static void LogGuarded(const FunctionSpec& spec, const std::string& message, const Json& result)
    {
        Log::Error(message);
        Log::Error(std::string("at BackendManager::") + spec.name);
        Log::Error(result.dump());
    }

    // Internal forms with their own completion, used by the loading and by the check-in.
    static void RunCheckIn(M::BoolCallback done);
    static void RunOpenPack(const std::string& containerInstanceID, const std::string& containerID,
                            bool paying, M::OpenPackCallback done);
    static void RunConsumeInappItem(const std::string& itemInstanceId, M::RewardCallback done);
    static void RunLevelReward(const FunctionSpec spec, M::LevelRewardCallback done);
    static void RunShopReward(const FunctionSpec spec, int index, const char* successLine,
                              M::IndexRewardCallback done);
    static void RunCurrencyReward(const FunctionSpec spec, Json argument, const char* successLine,
                                  M::RewardCallback done);

    static std::optional<std::int64_t> ParseIsoUtc(std::string_view text);
    static TextList Shuffled(TextList ids);
};

namespace
{
using A = BackendManagerAccess;
} // namespace

// ---- Set-up --------------------------------------------------------------------------------

void BackendManager::SetTransport(ABackendTransport* transport)
{
    A::transport = transport;
}

void BackendManager::SetUtcClock(const AUtcClock* clock)
{
    A::clock = clock;
}

void BackendManager::SetShuffleSeedSource(std::function<std::uint64_t()> source)
{
    A::shuffleSeeds = std::move(source);
}

void BackendManager::Update(std::uint64_t frame)
{
    std::deque<std::function<void()>> due;
    due.swap(A::deferred);
    for (const auto& run : due)
        run();
    if (A::transport != nullptr)
        A::transport->Update(frame);
}

void BackendManager::Reset()
{
    s_playerID.clear();
    s_loadingCount = 0;
    s_loadingfinishedCount = 0;
    s_catalogInitialized = false;
    s_isInitialised = false;
    s_sessionTokenExpiration.reset();
    A::sessionTicket.clear();
    ++A::generation;
    A::loadingFailed = false;
    A::wired = false;
    A::deferred.clear();
    A::shuffleSeeds = nullptr;
    A::clock = nullptr;
    for (auto* slot : {&A::onCheckInDone, &A::onDeleteAccountDone, &A::onIncreaseQuestCounter,
                       &A::onIncreaseCharacterLevel, &A::onResetCharacter, &A::onUpgradeItem,
                       &A::onGetTimeEarningDone, &A::onReducePackOpeningTime, &A::onUpdateUserData,
                       &A::onUpdateCharacterData, &A::onModifyUserVirtualCurrency})
        *slot = nullptr;
    for (auto* slot : {&A::onReclaimQuestReward, &A::onReclaimQuestProgressionReward, &A::onConsumeInappItem,
                       &A::onCurrencyShopItemBought})
        *slot = nullptr;
    A::onLevelFinishDone = nullptr;
    A::onDoubleLevelRewardDone = nullptr;
    A::onOpenPackDone = nullptr;
    A::onIncreaseShopRVCounter = nullptr;
    A::onFreeShopRewardClaimed = nullptr;
    A::onIncreaseCharacterShopRVCounter = nullptr;
    A::onPurchaseItem = nullptr;
    onLoadingFinished.Clear();
    onLoadingProgress.Clear();
    onGetCharacterCatalog.Clear();
    onGetItemCatalog.Clear();
    onGetTitleData.Clear();
    onGetUserDisplayName.Clear();
    onGetPlayerCharacterData.Clear();
    onGetUserData.Clear();
    onGetPlayerItemData.Clear();
    onReduceItemUses.Clear();
    onRemovePlayerItem.Clear();
    onUpdateCurrency.Clear();
    onIncreaseCurrency.Clear();
    onDecreaseCurrency.Clear();
}

void BackendManagerAccess::WireGame()
{
    if (wired)
        return;
    wired = true;
    // The catalog exists per scene: each answer goes to the one that exists when it arrives.
    M::onGetCharacterCatalog.Add(
        [](const std::vector<CatalogEntry>& entries)
        {
            if (CatalogManager* catalog = CatalogManager::Instance())
                catalog->OnGetCharacterCatalog(entries);
        });
    M::onGetItemCatalog.Add(
        [](const std::vector<CatalogEntry>& entries)
        {
            if (CatalogManager* catalog = CatalogManager::Instance())
                catalog->OnGetItemCatalog(entries);
        });
    M::onGetTitleData.Add(
        [](const TitleDataMap& titleData)
        {
            if (CatalogManager* catalog = CatalogManager::Instance())
                catalog->OnGetTitleData(titleData);
        });
    PlayerProfileBackend::Connect();
}

// ---- Loading -------------------------------------------------------------------------------

void BackendManager::Initialise(const std::string& playerID)
{
    ++A::generation;
    A::loadingFailed = false;
    s_loadingCount = 0;
    s_loadingfinishedCount = 0;
    s_playerID = playerID.empty() ? Platform::deviceId().UniqueId() : playerID;
    s_isInitialised = false;
    A::Login(playerID.empty());
}

void BackendManager::CheckSessionExpiration()
{
    if (s_isInitialised && s_sessionTokenExpiration && A::NowSeconds() >= *s_sessionTokenExpiration)
        A::Login(false);
}

void BackendManager::IncreaseLoadingStarted()
{
    ++s_loadingCount;
    onLoadingProgress.Invoke(s_loadingfinishedCount, s_loadingCount);
}

void BackendManager::IncreaseLoadingFinished()
{
    ++s_loadingfinishedCount;
    onLoadingProgress.Invoke(s_loadingfinishedCount, s_loadingCount);
    if (s_loadingfinishedCount != s_loadingCount)
        return;
    s_loadingCount = 0;
    s_loadingfinishedCount = 0;
    if (A::loadingFailed)
    {
        A::loadingFailed = false;
        return;
    }
    s_isInitialised = true;
    onLoadingFinished.Invoke(true, s_playerID);
}

void BackendManagerAccess::Login(bool createAccount)
{
    M::IncreaseLoadingStarted();
    const Json infoRequest = {{"GetCharacterList", true},
                              {"GetPlayerProfile", true},
                              {"GetUserData", true},
                              {"GetUserInventory", true},
                              {"GetUserReadOnlyData", true},
                              {"GetUserVirtualCurrency", true},
                              {"GetTitleData", !M::s_catalogInitialized}};
    const std::uint64_t loading = generation;
    // A login carries no ticket: it is the request that makes one.
    sessionTicket.clear();
    Send(BackendRequestName::LoginWithCustomId,
         {{"CustomId", M::s_playerID}, {"CreateAccount", createAccount}, {"InfoRequest", infoRequest}},
         [loading](const BackendAnswer& answer) { OnLoginAnswer(loading, answer); });
}

namespace
{

struct LoginAnswer
{
    bool newlyCreated = false;
    std::string sessionTicket;
    std::string tokenExpiration;
    CharacterList characters;
    std::optional<std::string> displayName;
    std::optional<UserDataMap> userData;
    std::optional<UserDataMap> readOnlyData;
    ItemList inventory;
    CurrencyMap balances;
    std::optional<TitleDataMap> titleData;
};

std::optional<LoginAnswer> ReadLoginAnswer(const Json& body, std::string& error)
{
    Reader reader(body);
    LoginAnswer answer;
    answer.newlyCreated = reader.Flag("NewlyCreated");
    answer.sessionTicket = reader.Text("SessionTicket");
    answer.tokenExpiration = reader.Text("TokenExpiration");
    const Json* info = reader.Find("InfoResultPayload");
    if (reader.ok() && info != nullptr)
    {
        Reader payload(*info);
        answer.characters = payload.Characters("CharacterList");
        if (const Json* profile = payload.Find("PlayerProfile"))
        {
            Reader profileReader(*profile);
            answer.displayName = profileReader.Text("DisplayName");
            if (!profileReader.ok())
                payload.Fail("\"PlayerProfile\": " + profileReader.error());
        }
        if (payload.Find("UserData") != nullptr)
            answer.userData = payload.ValueMap("UserData");
        if (payload.Find("UserReadOnlyData") != nullptr)
            answer.readOnlyData = payload.ValueMap("UserReadOnlyData");
        answer.inventory = payload.Items("UserInventory");
        answer.balances = payload.Currencies("UserVirtualCurrency");
        if (payload.Find("TitleData") != nullptr)
        {
            const UserDataMap texts = payload.TextMap("TitleData");
            TitleDataMap titleData;
            for (const auto& [key, record] : texts)
                titleData[key] = record.Value;
            answer.titleData = std::move(titleData);
        }
        if (!payload.ok())
            reader.Fail(payload.error());
    }
    if (!reader.ok())
    {
        error = "unreadable login answer: " + reader.error();
        return std::nullopt;
    }
    return answer;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

void BackendManagerAccess::OnLoginAnswer(std::uint64_t loading, const BackendAnswer& answer)
{
    // An answer to a login that a newer `Initialise` replaced belongs to no loading any more.
    if (loading != generation)
        return;
    std::string error;
    std::optional<LoginAnswer> login;
    if (answer.IsSuccess())
        login = ReadLoginAnswer(answer.Result(), error);
    else
        error = answer.Error().report;
    if (!login)
    {
        Log::Error("Login failed : " + error);
        M::onLoadingFinished.Invoke(false, "");
        return;
    }

    Log::Info(login->newlyCreated ? "Account Creation Success" : "Login Success");
    sessionTicket = login->sessionTicket;
    M::s_sessionTokenExpiration = ParseIsoUtc(login->tokenExpiration);
    if (M::s_isInitialised)
    {
        // A token refresh: the account is loaded already; only the login's own step closes.
        M::IncreaseLoadingFinished();
        return;
    }
    if (!M::s_catalogInitialized)
        for (const char* version : {kCharactersCatalog, kItemsCatalog, kInAppCatalog})
        {
            M::IncreaseLoadingStarted();
            ReadCatalog(version, loading);
        }

    for (const ItemInstance& item : login->inventory)
    {
        M::onGetPlayerItemData.Invoke(item);
        if (Contains(item.ItemId, "BetaRewardCharacterPack"))
        {
            M::IncreaseLoadingStarted();
            RunOpenPack(item.ItemInstanceId, item.ItemId, false,
                        [finish = FinishStepOf(loading)](bool, const TextList&, const TextList&)
                        { finish(); });
        }
        if (Contains(item.ItemId, "com.qzv.ostrelfane"))
        {
            const bool bundle = item.ItemClass == "Bundle";
            if (!bundle && item.ItemClass != "Inapp")
                continue;
            std::int32_t uses = std::max(item.RemainingUses.value_or(0), 0);
            if (uses > kMaxStoreItemUses)
            {
                Log::Warning(
                    "[A] Backend: a store item lists more uses than the game turns into contents at once");
                uses = kMaxStoreItemUses;
            }
            for (std::int32_t use = 0; use < uses; ++use)
            {
                M::IncreaseLoadingStarted();
                if (bundle)
                    M::OpenContainer(item.ItemInstanceId,
                                     [finish = FinishStepOf(loading)](
                                         bool, const ItemList&, const M::GrantedCurrencyMap&) { finish(); });
                else
                    RunConsumeInappItem(item.ItemInstanceId,
                                        [finish = FinishStepOf(loading)](bool, const ItemList&,
                                                                         const CurrencyMap&) { finish(); });
            }
        }
    }
    ApplyBalances(login->balances);
    if (login->titleData)
        M::onGetTitleData.Invoke(*login->titleData);
    if (login->userData)
    {
        M::onGetUserData.Invoke(*login->userData);
        if (login->readOnlyData)
            M::onGetUserData.Invoke(*login->readOnlyData);
    }
    if (login->displayName)
        M::onGetUserDisplayName.Invoke(*login->displayName);
    for (const M::CharacterResult& character : login->characters)
    {
        M::onGetPlayerCharacterData.Invoke(
            character.CharacterId, UserDataMap{{"characterType", UserDataRecord{character.CharacterType}}});
        M::IncreaseLoadingStarted();
        ReadCharacterData(character.CharacterId, true, loading);
        M::IncreaseLoadingStarted();
        ReadCharacterData(character.CharacterId, false, loading);
    }

    // Without title data (a login after the catalogs were read) the gate passes as it did then.
    bool checkIn = true;
    if (login->titleData)
        if (const auto required = login->titleData->find("currentVersion");
            required != login->titleData->end())
            checkIn = !VersionNumber::IsOlder(ApplicationInfo::version(), required->second);
    if (checkIn)
    {
        M::IncreaseLoadingStarted();
        RunCheckIn([finish = FinishStepOf(loading)](bool) { finish(); });
    }
    M::IncreaseLoadingFinished();
}

void BackendManagerAccess::ReadCatalog(const char* version, std::uint64_t loading)
{
    const bool characters = std::string_view(version) == kCharactersCatalog;
    Send(BackendRequestName::GetCatalogItems, {{"CatalogVersion", version}},
         [characters, loading](const BackendAnswer& answer)
         {
             const char* failed =
                 characters ? "Get Character Catalog Failed : " : "Get Item Catalog Failed : ";
             if (!answer.IsSuccess())
             {
                 Log::Error(failed + answer.Error().report);
                 FailStep(loading);
                 return;
             }
             const Json& body = answer.Result();
             const auto catalog = body.is_object() ? body.find("Catalog") : body.end();
             if (catalog == body.end() || !catalog->is_array())
             {
                 Log::Error(std::string(failed) + "the answer holds no catalog");
                 FailStep(loading);
                 return;
             }
             std::vector<CatalogEntry> entries;
             CatalogReport report;
             for (std::size_t index = 0; index < catalog->size(); ++index)
             {
                 const std::string where = "catalog entry " + std::to_string(index);
                 if (auto entry = CatalogEntry::FromJson(CatalogJson::Json::parse((*catalog)[index].dump()),
                                                         where, report))
                     entries.push_back(std::move(*entry));
             }
             for (const CatalogReport::Message& message : report.messages())
                 Log::Warning("[A] Backend: skipped " + message.text);
             if (characters)
             {
                 Log::Info("Get Character Catalog Success");
                 M::onGetCharacterCatalog.Invoke(entries);
             }
             else
             {
                 Log::Info("Get Item Catalog Success");
                 M::onGetItemCatalog.Invoke(entries);
                 // A loading that failed (or was replaced) must read its catalogs again.
                 if (loading == generation && !loadingFailed)
                     M::s_catalogInitialized = true;
             }
             if (loading == generation)
                 M::IncreaseLoadingFinished();
         });
}

void BackendManagerAccess::ReadCharacterData(const std::string& characterId, bool readOnly,
                                             std::uint64_t loading)
{
    Send(readOnly ? BackendRequestName::GetCharacterReadOnlyData : BackendRequestName::GetCharacterData,
         {{"CharacterId", characterId}},
         [characterId, loading](const BackendAnswer& answer)
         {
             std::string error;
             std::optional<UserDataMap> data;
             if (answer.IsSuccess())
             {
                 const Json& body = answer.Result();
                 data = UserDataMapFromJson(body.is_object() ? body.value("Data", Json()) : Json(1), error);
             }
             else
                 error = answer.Error().report;
             if (!data)
             {
                 Log::Info("Get Character Data Failed : " + error);
                 FailStep(loading);
                 return;
             }
             Log::Info("Get Character Data Success");
             M::onGetPlayerCharacterData.Invoke(characterId, *data);
             if (loading == generation)
                 M::IncreaseLoadingFinished();
         });
}

// "2026-12-29T14:00:00.000Z" (fraction optional) -> UTC seconds.
std::optional<std::int64_t> BackendManagerAccess::ParseIsoUtc(std::string_view text)
{
    const auto field = [text](std::size_t at, std::size_t length, int low, int high) -> std::optional<int>
    {
        if (at + length > text.size())
            return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        if (error != std::errc() || end != text.data() + at + length || value < low || value > high)
            return std::nullopt;
        return value;
    };
    const auto year = field(0, 4, 1970, 2105), month = field(5, 2, 1, 12), day = field(8, 2, 1, 31);
    const auto hour = field(11, 2, 0, 23), minute = field(14, 2, 0, 59), second = field(17, 2, 0, 60);
    const bool separators = text.size() >= 20 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                            text[13] == ':' && text[16] == ':' && text.back() == 'Z';
    if (!year || !month || !day || !hour || !minute || !second || !separators)
    {
        if (!text.empty())
            Log::Warning("[A] Backend: the login token's expiry is unreadable; the token is kept until the "
                         "next login");
        return std::nullopt;
    }
    return static_cast<std::int64_t>(UtcMidnight(*year, *month, *day)) + *hour * 3600 + *minute * 60 +
           *second;
}

// Every id gets a random non-negative key; equal keys keep their order.
TextList BackendManagerAccess::Shuffled(TextList ids)
{
    std::uint64_t seed = 0;
    if (shuffleSeeds)
        seed = shuffleSeeds();
    else
    {
        std::random_device entropy;
        seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    }
    Random random(seed);
    std::vector<std::pair<std::uint32_t, std::string>> keyed;
    keyed.reserve(ids.size());
    for (std::string& id : ids)
        keyed.emplace_back(random.NextUInt32() >> 1, std::move(id));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TextList shuffled;
    shuffled.reserve(keyed.size());
    for (auto& [key, id] : keyed)
        shuffled.push_back(std::move(id));
    return shuffled;
}

// ---- Server functions ------------------------------------------------------------------------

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
    A::onCheckInDone = std::move(callback);
    A::RunCheckIn([](bool success) { Report(A::onCheckInDone, success); });
}

void BackendManager::DeleteAccount(BoolCallback callback)
{
    A::onDeleteAccountDone = std::move(callback);
    A::CallFunction<std::monostate>(
        {"deleteAccount", "Delete Account Failed : "}, Json::object(),
        [](const std::monostate&)
        {
            Log::Info("Delete Account Success");
            Report(A::onDeleteAccountDone, true);
        },
        [] { Report(A::onDeleteAccountDone, false); });
}

void BackendManager::IncreaseQuestCounter(int questIndex, BoolCallback callback)
{
    A::onIncreaseQuestCounter = std::move(callback);
    A::CallFunction<IncreaseQuestCounterResult>(
        {"increaseQuestCounter", "Increase Quest Counter Failed : "}, {{"questIndex", questIndex}},
        [](const IncreaseQuestCounterResult& result)
        {
            A::ApplyUserData(result.UserDataChange);
            Report(A::onIncreaseQuestCounter, true);
            Log::Info("Increase Quest Counter Success");
        },
        [] { Report(A::onIncreaseQuestCounter, false); });
}

void BackendManager::ReclaimQuestRewards(const std::string& questType, RewardCallback callback)
{
    A::onReclaimQuestReward = std::move(callback);
    A::CallFunction<ReclaimQuestRewardResult>(
        {"reclaimQuestRewards", "Reclaim Quest Reward Failed : "}, {{"questType", questType}},
        [](const ReclaimQuestRewardResult& result)
        {
            A::ApplyBalances(result.VirtualCurrency);
            A::ApplyUserData(result.UserDataChange);
            CurrencyMap changes = result.VirtualCurrencyChanges;
            changes["QP"] = result.EarnedQuestPoints;
            Report(A::onReclaimQuestReward, true, ItemList(), changes);
            Log::Info("Reclaim Quest Reward Success");
        },
        [] { Report(A::onReclaimQuestReward, false, ItemList(), CurrencyMap()); });
}

void BackendManager::ReclaimQuestProgressionRewards(const std::string& questType, RewardCallback callback)
{
    A::onReclaimQuestProgressionReward = std::move(callback);
    A::RunCurrencyReward({"reclaimQuestProgressionRewards", "Reclaim Quest Progression Reward Failed : "},
                         {{"questType", questType}}, "Reclaim Quest Progression Reward Success",
                         [](bool success, const ItemList& items, const CurrencyMap& changes)
                         { Report(A::onReclaimQuestProgressionReward, success, items, changes); });
}

void BackendManager::IncreaseCharacterLevel(const std::string& characterID, const std::string& characterName,
                                            int targetLevel, BoolCallback callback)
{
    A::onIncreaseCharacterLevel = std::move(callback);
    A::CallFunction<IncreaseLevelResult>(
        {"increaseCharacterLevel", "Increase Character Level Failed : ", LogLevel::Info},
        {{"characterID", characterID}, {"characterName", characterName}, {"targetLevel", targetLevel}},
        [](const IncreaseLevelResult& result)
        {
            onGetPlayerCharacterData.Invoke(
                result.CharacterId, UserDataMap{{"lvl", UserDataRecord{std::to_string(result.Level)}}});
            A::ApplyUserData(result.UserDataChange);
            A::ApplyBalances(result.VirtualCurrency);
            Report(A::onIncreaseCharacterLevel, true);
        },
        [] { Report(A::onIncreaseCharacterLevel, false); });
}

void BackendManager::IncreaseCharacterRank(const std::string& characterId, const std::string& characterName,
                                           BoolCallback callback)
{
    A::onIncreaseCharacterLevel = std::move(callback);
    A::CallFunction<IncreaseRankResult>(
        {"increaseCharacterRank", "Increase Character Level Failed : "},
        {{"characterId", characterId}, {"characterName", characterName}},
        [](const IncreaseRankResult& result)
        {
            onGetPlayerCharacterData.Invoke(
                result.CharacterId,
                UserDataMap{{"ascensionLevel", UserDataRecord{std::to_string(result.Rank)}}});
            if (result.ItemInstance)
                onGetPlayerItemData.Invoke(*result.ItemInstance);
            Report(A::onIncreaseCharacterLevel, true);
        },
        [] { Report(A::onIncreaseCharacterLevel, false); });
}

void BackendManager::ResetCharacter(const std::string& characterID, BoolCallback callback)
{
    A::onResetCharacter = std::move(callback);
    A::CallFunction<ResetCharacterResult>(
        {"resetCharacter", "Reset Character Failed : "}, {{"characterID", characterID}},
        [](const ResetCharacterResult& result)
        {
            onGetPlayerCharacterData.Invoke(
                result.CharacterId, UserDataMap{{"lvl", UserDataRecord{std::to_string(result.Level)}}});
            A::ApplyBalances(result.VirtualCurrency);
            Report(A::onResetCharacter, true);
        },
        [] { Report(A::onResetCharacter, false); });
}

void BackendManager::UpgradeItem(const std::string& itemID, const TextList& itemsTodestroy,
                                 BoolCallback callback)
{
    A::onUpgradeItem = std::move(callback);
    A::CallFunction<UpgradeItemResult>(
        {"upgradeItem", "Upgrade Item Failed : "}, {{"itemID", itemID}, {"itemsTodestroy", itemsTodestroy}},
        [](const UpgradeItemResult& result)
        {
            if (result.ItemInstance)
                onGetPlayerItemData.Invoke(*result.ItemInstance);
            for (const std::string& destroyed : result.DestroyedItems)
                onRemovePlayerItem.Invoke(destroyed);
            A::ApplyBalances(result.VirtualCurrency);
            A::ApplyUserData(result.UserDataChange);
            Report(A::onUpgradeItem, true);
        },
        [] { Report(A::onUpgradeItem, false); });
}

void BackendManager::GetTimeEarning(int multiplier, BoolCallback callback)
{
    A::onGetTimeEarningDone = std::move(callback);
    A::CallFunction<TimeEarningResult>(
        {"getTimeEarning", "Get Time Earning Failed : "}, {{"multiplier", multiplier}},
        [](const TimeEarningResult& result)
        {
            A::ApplyUserData(result.UserDataChange);
            A::ApplyBalances(result.VirtualCurrency);
            Report(A::onGetTimeEarningDone, true);
        },
        [] { Report(A::onGetTimeEarningDone, false); });
}

void BackendManagerAccess::RunLevelReward(const FunctionSpec spec, M::LevelRewardCallback done)
{
    CallFunction<M::FinishLevelResult>(
        spec, Json::object(),
        [done](const M::FinishLevelResult& result)
        {
            ApplyBalances(result.VirtualCurrency);
            ApplyItems(result.GrantedItemInstances);
            TextList heroes;
            ApplyCharacters(result.NewCharactersResult, &heroes);
            ApplyUserData(result.UserDataChange);
            done(true, heroes, result.GrantedItemInstances, result.VirtualCurrencyChanges);
        },
        [done] { done(false, TextList(), ItemList(), CurrencyMap()); });
}

void BackendManager::FinishLevel(LevelRewardCallback callback)
{
    A::onLevelFinishDone = std::move(callback);
    A::RunLevelReward(
        {"completedLevel", "Finish Level Failed : "},
        [](bool success, const TextList& heroes, const ItemList& items, const CurrencyMap& changes)
        { Report(A::onLevelFinishDone, success, heroes, items, changes); });
}

void BackendManager::DoubleLevelReward(LevelRewardCallback callback)
{
    A::onDoubleLevelRewardDone = std::move(callback);
    A::RunLevelReward(
        {"doubleLevelReward", "Double Level Reward Failed : "},
        [](bool success, const TextList& heroes, const ItemList& items, const CurrencyMap& changes)
        { Report(A::onDoubleLevelRewardDone, success, heroes, items, changes); });
}

void BackendManager::ReducePackOpeningTime(const std::string& packType, BoolCallback callback)
{
    A::onReducePackOpeningTime = std::move(callback);
    A::CallFunction<ReducePackOpeningTimeResult>(
        {"reducePackOpeningTime", "Increase Quest Counter Failed : "}, {{"packType", packType}},
        [](const ReducePackOpeningTimeResult& result)
        {
            A::ApplyUserData(result.UserDataChange);
            Report(A::onReducePackOpeningTime, true);
            Log::Info("Increase Quest Counter Success");
        },
        [] { Report(A::onReducePackOpeningTime, false); });
}

void BackendManagerAccess::RunOpenPack(const std::string& containerInstanceID, const std::string& containerID,
                                       bool paying, M::OpenPackCallback done)
{
    FunctionSpec spec{"unlockContainer", "Open Pack Failed : "};
    spec.scriptErrorOnlyWhenCarried = true;
    CallFunction<M::UnlockContainerInstanceResult>(
        spec,
        {{"containerInstanceID", containerInstanceID}, {"containerID", containerID}, {"paying", paying}},
        [done](const M::UnlockContainerInstanceResult& result)
        {
            Log::Info("Unlock Container Instance Success");
            M::onReduceItemUses.Invoke(result.UnlockedItemInstanceId);
            TextList itemIds;
            for (const ItemInstance& item : result.GrantedItemInstances)
            {
                M::onGetPlayerItemData.Invoke(item);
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
            done(true, heroes, Shuffled(std::move(itemIds)));
        },
        [done] { done(false, TextList(), TextList()); });
}

void BackendManager::OpenPack(const std::string& containerInstanceID, const std::string& containerID,
                              bool paying, OpenPackCallback callback)
{
    A::onOpenPackDone = std::move(callback);
    A::RunOpenPack(containerInstanceID, containerID, paying,
                   [](bool success, const TextList& heroes, const TextList& itemIds)
                   { Report(A::onOpenPackDone, success, heroes, itemIds); });
}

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
    A::onIncreaseShopRVCounter = std::move(callback);
    A::RunShopReward({"increaseShopRVCounter", "Increase Shop RV Counter Failed : "}, index,
                     "Increase Shop RV Counter Success",
                     [](bool success, int at, const ItemList& items, const CurrencyMap& changes)
                     { Report(A::onIncreaseShopRVCounter, success, at, items, changes); });
}

void BackendManager::ClaimFreeShopReward(int index, IndexRewardCallback callback)
{
    A::onFreeShopRewardClaimed = std::move(callback);
    A::RunShopReward({"claimFreeShopReward", "Claim Free Shop Reward Failed : "}, index,
                     "Claim Free Shop Reward Success",
                     [](bool success, int at, const ItemList& items, const CurrencyMap& changes)
                     { Report(A::onFreeShopRewardClaimed, success, at, items, changes); });
}

void BackendManager::IncreaseCharacterShopRVCounter(int index, IndexItemsCallback callback)
{
    A::onIncreaseCharacterShopRVCounter = std::move(callback);
    A::CallFunction<IncreaseCharacterShopRVCounterResult>(
        {"increaseCharacterShopRVCounter", "Increase Character Shop RV Counter Failed : "},
        {{"index", index}},
        [](const IncreaseCharacterShopRVCounterResult& result)
        {
            A::ApplyItems(result.GrantedItemInstances);
            A::ApplyCharacters(result.NewCharacters);
            A::ApplyUserData(result.UserDataChange);
            Report(A::onIncreaseCharacterShopRVCounter, true, result.Index, result.GrantedItemInstances);
            Log::Info("Increase Character Shop RV Counter Success");
        },
        [] { Report(A::onIncreaseCharacterShopRVCounter, false, -1, ItemList()); });
}

void BackendManagerAccess::RunCurrencyReward(const FunctionSpec spec, Json argument, const char* successLine,
                                             M::RewardCallback done)
{
    CallFunction<M::RewardResult>(
        spec, std::move(argument),
        [done, successLine](const M::RewardResult& result)
        {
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

void BackendManagerAccess::RunConsumeInappItem(const std::string& itemInstanceId, M::RewardCallback done)
{
    FunctionSpec spec{"consumeInappItem", "Buy Currency Shop Item Failed : "};
    spec.guarded = true;
    RunCurrencyReward(spec, {{"itemInstanceId", itemInstanceId}}, "Claim Free Shop Reward Success",
                      std::move(done));
}

void BackendManager::ConsumeInappItem(const std::string& itemInstanceId, RewardCallback callback)
{
    A::onConsumeInappItem = std::move(callback);
    A::RunConsumeInappItem(itemInstanceId, [](bool success, const ItemList& items, const CurrencyMap& changes)
                           { Report(A::onConsumeInappItem, success, items, changes); });
}

void BackendManager::BuyCurrencyShopItem(int index, RewardCallback callback)
{
    A::onCurrencyShopItemBought = std::move(callback);
    A::RunCurrencyReward({"buyCurrencyShopItem", "Buy Currency Shop Item Failed : "}, {{"index", index}},
                         "Claim Free Shop Reward Success",
                         [](bool success, const ItemList& items, const CurrencyMap& changes)
                         { Report(A::onCurrencyShopItemBought, success, items, changes); });
}

// ---- Plain operations -----------------------------------------------------------------------

namespace
{

Json TextObject(const std::map<std::string, std::string>& pairs)
{
    Json object = Json::object();
    for (const auto& [key, value] : pairs)
        object[key] = value;
    return object;
}

UserDataMap ValueRecords(const std::map<std::string, std::string>& pairs)
{
    UserDataMap records;
    for (const auto& [key, value] : pairs)
        records[key] = UserDataRecord{value};
    return records;
}

const Json* EchoedRequest(const BackendAnswer& answer)
{
    const Json& body = answer.Result();
    if (!body.is_object())
        return nullptr;
    const auto request = body.find("Request");
    return request == body.end() || !request->is_object() ? nullptr : &*request;
}

} // namespace

void BackendManager::UpdateUserData(const std::map<std::string, std::string>& dataToUpdate,
                                    BoolCallback callback)
{
    A::onUpdateUserData = std::move(callback);
    A::Send(BackendRequestName::UpdateUserData, {{"Data", TextObject(dataToUpdate)}},
            [sent = dataToUpdate](const BackendAnswer& answer)
            {
                if (!answer.IsSuccess())
                {
                    Log::Info("Update User Data Failed : " + answer.Error().report);
                    Report(A::onUpdateUserData, false);
                    return;
                }
                if (EchoedRequest(answer) == nullptr)
                {
                    Report(A::onUpdateUserData, false);
                    return;
                }
                onGetUserData.Invoke(ValueRecords(sent));
                Report(A::onUpdateUserData, true);
                Log::Info("Update User Data Success");
            });
}

void BackendManager::UpdateCharacterData(const std::string& characterID,
                                         const std::map<std::string, std::string>& data,
                                         BoolCallback callback)
{
    A::onUpdateCharacterData = std::move(callback);
    A::Send(BackendRequestName::UpdateCharacterData,
            {{"CharacterId", characterID}, {"Data", TextObject(data)}},
            [sent = data](const BackendAnswer& answer)
            {
                if (!answer.IsSuccess())
                {
                    Log::Info("Update Character Data Failed : " + answer.Error().report);
                    Report(A::onUpdateCharacterData, false);
                    return;
                }
                const Json* request = EchoedRequest(answer);
                const auto id = request != nullptr ? request->find("CharacterId") : Json::const_iterator();
                if (request == nullptr || id == request->end() || !id->is_string())
                {
                    Report(A::onUpdateCharacterData, false);
                    return;
                }
                onGetPlayerCharacterData.Invoke(id->get<std::string>(), ValueRecords(sent));
                Report(A::onUpdateCharacterData, true);
                Log::Info("Update Character Data Success");
            });
}

void BackendManager::UpdateDisplayName(const std::string& newName)
{
    A::Send(BackendRequestName::UpdateDisplayName, {{"DisplayName", newName}},
            [](const BackendAnswer& answer)
            {
                if (!answer.IsSuccess())
                {
                    Log::Info("Update Display Name Failed : " + answer.Error().report);
                    return;
                }
                Reader reader(answer.Result());
                const std::string name = reader.Text("DisplayName");
                if (!reader.ok())
                {
                    Log::Info("Update Display Name Failed : " + reader.error());
                    return;
                }
                onGetUserDisplayName.Invoke(name);
                Log::Info("Update Display Name Success");
            });
}

void BackendManager::AddCurrency(const std::string& currencyName, int value, BoolCallback callback)
{
    A::onModifyUserVirtualCurrency = std::move(callback);
    A::Send(BackendRequestName::AddCurrency, {{"VirtualCurrency", currencyName}, {"Amount", value}},
            [](const BackendAnswer& answer)
            {
                std::string error = answer.IsSuccess() ? "" : answer.Error().report;
                std::string code;
                std::int32_t balance = 0;
                if (answer.IsSuccess())
                {
                    Reader reader(answer.Result());
                    code = reader.Text("VirtualCurrency");
                    balance = reader.Int("Balance");
                    if (!reader.ok() || code.empty())
                        error = reader.ok() ? "the answer names no currency" : reader.error();
                }
                if (!error.empty())
                {
                    Log::Info("Modify User Virtual Currency Failed : " + error);
                    Report(A::onModifyUserVirtualCurrency, false);
                    return;
                }
                Log::Info("Modify User Virtual Currency Success");
                onUpdateCurrency.Invoke(code, balance);
                Report(A::onModifyUserVirtualCurrency, true);
            });
}

void BackendManager::PurchaseItem(const std::string& catalog, const std::string& itemID,
                                  const std::string& currency, int price, ItemsCallback callback)
{
    A::onPurchaseItem = std::move(callback);
    A::Send(
        BackendRequestName::PurchaseItem,
        {{"CatalogVersion", catalog}, {"ItemId", itemID}, {"VirtualCurrency", currency}, {"Price", price}},
        [](const BackendAnswer& answer)
        {
            std::string error = answer.IsSuccess() ? "" : answer.Error().report;
            ItemList items;
            if (answer.IsSuccess())
            {
                Reader reader(answer.Result());
                items = reader.Items("Items");
                error = reader.error();
            }
            if (!error.empty())
            {
                Log::Info("Purchase Item Failed : " + error);
                Report(A::onPurchaseItem, false, ItemList());
                return;
            }
            for (const ItemInstance& item : items)
            {
                onGetPlayerItemData.Invoke(item);
                if (!item.UnitCurrency.empty())
                    onDecreaseCurrency.Invoke(item.UnitCurrency, item.UnitPrice);
            }
            Log::Info("Purchase Item Success");
            Report(A::onPurchaseItem, true, items);
        });
}

void BackendManager::OpenContainer(const std::string& containerInstanceID, OpenContainerCallback callback)
{
    A::Send(BackendRequestName::UnlockContainerInstance, {{"ContainerItemInstanceId", containerInstanceID}},
            [callback = std::move(callback)](const BackendAnswer& answer)
            {
                std::string error = answer.IsSuccess() ? "" : answer.Error().report;
                std::string unlocked;
                ItemList items;
                GrantedCurrencyMap amounts;
                if (answer.IsSuccess())
                {
                    Reader reader(answer.Result());
                    unlocked = reader.Text("UnlockedItemInstanceId");
                    items = reader.Items("GrantedItems");
                    for (const auto& [code, amount] : reader.Currencies("VirtualCurrency"))
                    {
                        if (amount < 0)
                            reader.Fail("a granted currency amount is negative");
                        amounts[code] = static_cast<std::uint32_t>(std::max(amount, 0));
                    }
                    error = reader.error();
                }
                if (!error.empty())
                {
                    Log::Error("Unlock Container Instance Failed : " + error);
                    if (callback)
                        callback(false, ItemList(), GrantedCurrencyMap());
                    return;
                }
                Log::Info("Unlock Container Instance Success");
                onReduceItemUses.Invoke(unlocked);
                for (const ItemInstance& item : items)
                    onGetPlayerItemData.Invoke(item);
                for (const auto& [code, amount] : amounts)
                    onIncreaseCurrency.Invoke(code, amount);
                if (callback)
                    callback(true, items, amounts);
            });
}

namespace
{

// Sends one store receipt; `finish` runs exactly once, on a later frame, after the account
// mirror's events. The purchase's revenue is attributed here, on the grant: the backend grants an
// order once, so a purchase the store delivers again is never counted twice, and one it refuses
// is never counted.
void SendReceipt(const BackendManager::StoreProduct& product, const std::string& catalog,
                 BackendManager::ReceiptCallback finish)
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
        A::deferred.push_back(
            [error, finish = std::move(finish)]
            {
                Log::Info("Validate GooglePlay Purchase Failed : " + error);
                Report(finish, Status::Failed, ItemList());
            });
        return;
    }
    const AnalyticsManager::Purchase attribution{product.localizedPrice, product.isoCurrencyCode,
                                                 product.productId, purchase->TransactionID};
    A::Send(BackendRequestName::ValidateGooglePlayPurchase,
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
                    Reader reader(answer.Result());
                    alreadyRedeemed = reader.Flag("AlreadyRedeemed");
                    for (const Json& fulfilment : reader.Array("Fulfillments"))
                    {
                        Reader entry(fulfilment);
                        for (ItemInstance& item : entry.Items("FulfilledItems"))
                            items.push_back(std::move(item));
                        if (!entry.ok())
                            reader.Fail(entry.error());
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

} // namespace

void BackendManager::ValidateGooglePlayPurchase(const StoreProduct& product, const std::string& catalog,
                                                ItemsCallback callback)
{
    A::onPurchaseItem = std::move(callback);
    SendReceipt(product, catalog,
                [](ReceiptStatus status, const ItemList& items)
                { Report(A::onPurchaseItem, status == ReceiptStatus::Granted, items); });
}

void BackendManager::ReportGooglePlayPurchase(const StoreProduct& product, const std::string& catalog,
                                              ReceiptCallback callback)
{
    SendReceipt(product, catalog, std::move(callback));
}

// ---- Store receipts ------------------------------------------------------------------------

namespace
{

std::optional<Json> ParseObject(std::string_view text, const char* what, std::string& error)
{
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = std::string(what) + " is not a JSON object";
        return std::nullopt;
    }
    return json;
}

} // namespace

std::optional<BackendManager::JsonData> BackendManager::JsonData::FromJson(std::string_view text,
                                                                           std::string& error)
{
    const auto json = ParseObject(text, "the purchase data", error);
    if (!json)
        return std::nullopt;
    Reader reader(*json);
    JsonData data;
    data.orderId = reader.Text("orderId");
    data.packageName = reader.Text("packageName");
    data.productId = reader.Text("productId");
    if (const Json* time = reader.Find("purchaseTime"))
    {
        if (time->is_number_integer() &&
            (!time->is_number_unsigned() ||
             time->get<std::uint64_t>() <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            data.purchaseTime = time->get<std::int64_t>();
        else
            reader.Fail("\"purchaseTime\" is not a whole number");
    }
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
    Reader reader(*json);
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
    Reader reader(*json);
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
