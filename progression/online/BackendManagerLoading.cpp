/*
 * Logs the player in and drives the loading that follows, which is over when the number of
 * finished steps equals the number of started ones. Work that waits for an answer is counted as
 * started before its request goes out, and a step that leads to others must start them before it
 * finishes itself. A generation number, raised by Initialise, travels with the requests so that
 * late answers of a replaced loading do not disturb the new count. The first failed step reports
 * the failure at once, and the remaining steps still run out.
 */
#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "progression/online/BackendManagerAccess.h"
#include "progression/rules/VersionNumber.h"

// The login and the loading that follows it: catalogs, title data, account data, characters,
// store items to turn into their contents, and the check-in; each step counts in the loading.

namespace ostrel
{
namespace
{

using A = BackendManagerAccess;
using Json = nlohmann::json;
using ItemList = BackendManager::ItemList;
using TextList = BackendManager::TextList;
using CharacterList = BackendManager::CharacterList;

// A store item listing more uses is a broken answer; the client stops there instead of sending
// without end.
constexpr std::int32_t kMaxStoreItemUses = 100;

} // namespace

// Makes a callback that closes a step only for the loading that opened it. If loading 3 is
// replaced by loading 4, an answer meant for 3 does nothing; otherwise it would close a step of 4
// and could end that loading early.
std::function<void()> BackendManagerAccess::FinishStepOf(std::uint64_t loading)
{
    return [loading]
    {
        if (loading == M::s_state.generation)
            M::IncreaseLoadingFinished();
    };
}

// Reports only the first failure of a loading, but still counts the step as finished, because the
// counters must meet for the loading to close. With two failed steps the game hears of one
// failure, and IncreaseLoadingFinished later closes the loading without a success event.
void BackendManagerAccess::FailStep(std::uint64_t loading)
{
    if (loading != M::s_state.generation)
        return;
    if (!M::s_state.loadingFailed)
    {
        M::s_state.loadingFailed = true;
        M::onLoadingFinished.Invoke(false, "");
    }
    // A retry must read the catalogs and the title data again.
    M::s_state.catalogInitialized = false;
    M::IncreaseLoadingFinished();
}

// Raising the generation first cuts off the answers still on their way, which makes it possible to
// zero the counters. An empty id stands for the device's own id and allows the account to be
// created; a given id must already exist. Catalogs read earlier are kept.
void BackendManager::Initialise(const std::string& playerID)
{
    ++s_state.generation;
    s_state.loadingFailed = false;
    s_state.loadingCount = 0;
    s_state.loadingfinishedCount = 0;
    s_state.playerID = playerID.empty() ? Platform::deviceId().UniqueId() : playerID;
    s_state.isInitialised = false;
    A::Login(playerID.empty());
}

// Logs in again with the same player id and without creating an account. isInitialised stays true,
// and OnLoginAnswer takes that as the sign of a token refresh. Without a known expiry nothing
// happens.
void BackendManager::CheckSessionExpiration()
{
    if (s_state.isInitialised && s_state.sessionTokenExpiration &&
        A::NowSeconds() >= *s_state.sessionTokenExpiration)
        A::Login(false);
}

// The total grows as steps are discovered, so progress can fall back: after the login request it
// is 0 of 1, and three catalog requests make it 0 of 4.
void BackendManager::IncreaseLoadingStarted()
{
    ++s_state.loadingCount;
    onLoadingProgress.Invoke(s_state.loadingfinishedCount, s_state.loadingCount);
}

void BackendManager::IncreaseLoadingFinished()
{
    ++s_state.loadingfinishedCount;
    onLoadingProgress.Invoke(s_state.loadingfinishedCount, s_state.loadingCount);
    if (s_state.loadingfinishedCount != s_state.loadingCount)
        return;
    // Zeroed before the final event, so steps started by one of its handlers count from zero.
    s_state.loadingCount = 0;
    s_state.loadingfinishedCount = 0;
    // The failure was already reported by FailStep, so only the flag is cleared and isInitialised
    // is left unchanged.
    if (s_state.loadingFailed)
    {
        s_state.loadingFailed = false;
        return;
    }
    s_state.isInitialised = true;
    onLoadingFinished.Invoke(true, s_state.playerID);
}

void BackendManagerAccess::Login(bool createAccount)
{
    M::IncreaseLoadingStarted();
    // Title data is requested only while the catalogs still have to be read, so its absence from a
    // later answer is normal.
    const Json infoRequest = {{"GetCharacterList", true},
                              {"GetPlayerProfile", true},
                              {"GetUserData", true},
                              {"GetUserInventory", true},
                              {"GetUserReadOnlyData", true},
                              {"GetUserVirtualCurrency", true},
                              {"GetTitleData", !M::s_state.catalogInitialized}};
    const std::uint64_t loading = M::s_state.generation;
    // A login carries no ticket: it is the request that makes one.
    M::s_state.sessionTicket.clear();
    Send(BackendRequestName::LoginWithCustomId,
         {{"CustomId", M::s_state.playerID}, {"CreateAccount", createAccount}, {"InfoRequest", infoRequest}},
         [loading](const BackendAnswer& answer) { OnLoginAnswer(loading, answer); });
}

namespace
{

// Holds the login answer after reading, before anything is applied. The optional members keep a
// part that was absent apart from one that was empty, and OnLoginAnswer raises no event for an
// absent part.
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

// Reads everything before OnLoginAnswer applies anything, so an unreadable answer leaves the game
// untouched. Only the outermost reader is asked for errors at the end, which relies on nested
// readers passing theirs to the parent they are built with.
std::optional<LoginAnswer> ReadLoginAnswer(const Json& body, std::string& error)
{
    A::Reader reader(body);
    LoginAnswer answer;
    answer.newlyCreated = reader.Flag("NewlyCreated");
    answer.sessionTicket = reader.Text("SessionTicket");
    answer.tokenExpiration = reader.Text("TokenExpiration");
    const Json* info = reader.Find("InfoResultPayload");
    if (reader.ok() && info != nullptr)
    {
        A::Reader payload(reader, *info, reader.Path("InfoResultPayload"));
        answer.characters = payload.Characters("CharacterList");
        if (const Json* profile = payload.Find("PlayerProfile"))
        {
            A::Reader profileReader(payload, *profile, payload.Path("PlayerProfile"));
            answer.displayName = profileReader.Text("DisplayName");
        }
        if (payload.Find("UserData") != nullptr)
            answer.userData = payload.ValueMap("UserData");
        if (payload.Find("UserReadOnlyData") != nullptr)
            answer.readOnlyData = payload.ValueMap("UserReadOnlyData");
        answer.inventory = payload.Items("UserInventory");
        answer.balances = payload.Currencies("UserVirtualCurrency");
        // Title data is read as a map of records and reduced to the plain texts, the form its
        // event takes.
        if (payload.Find("TitleData") != nullptr)
        {
            const UserDataMap texts = payload.TextMap("TitleData");
            TitleDataMap titleData;
            for (const auto& [key, record] : texts)
                titleData[key] = record.Value;
            answer.titleData = std::move(titleData);
        }
    }
    if (!reader.ok())
    {
        error = "unreadable login answer: " + reader.error();
        return std::nullopt;
    }
    return answer;
}

} // namespace

void BackendManagerAccess::OnLoginAnswer(std::uint64_t loading, const BackendAnswer& answer)
{
    // An answer to a login that a newer `Initialise` replaced belongs to no loading any more.
    if (loading != M::s_state.generation)
        return;
    std::string error;
    std::optional<LoginAnswer> login;
    if (answer.IsSuccess())
        login = ReadLoginAnswer(answer.Result(), error);
    else
        error = answer.Error().report;
    // Reported directly instead of through FailStep, since none of the follow-up steps below has
    // been started yet.
    if (!login)
    {
        Log::Error("Login failed : " + error);
        M::onLoadingFinished.Invoke(false, "");
        return;
    }

    Log::Info(login->newlyCreated ? "Account Creation Success" : "Login Success");
    M::s_state.sessionTicket = login->sessionTicket;
    M::s_state.sessionTokenExpiration = ParseIsoUtc(login->tokenExpiration);
    if (!M::s_state.sessionTokenExpiration && !login->tokenExpiration.empty())
        Log::Warning("[A] Backend: the login token's expiry is unreadable; the token is kept until the next "
                     "login");
    if (M::s_state.isInitialised)
    {
        // A token refresh: the account is loaded already; only the login's own step closes.
        M::IncreaseLoadingFinished();
        return;
    }
    // The three catalogs are read only until one loading has succeeded in reading them; a later
    // login skips them.
    if (!M::s_state.catalogInitialized)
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
        // Store purchases are recognised by the product identifier in their id, and only the
        // classes "Bundle" and "Inapp" are turned into contents. Other classes are left as
        // ordinary items.
        if (Contains(item.ItemId, ApplicationInfo::kProductIdentifier))
        {
            const bool bundle = item.ItemClass == "Bundle";
            if (!bundle && item.ItemClass != "Inapp")
                continue;
            // A missing or negative count becomes 0 and sends nothing, 3 sends three requests, and
            // 250 is cut to 100.
            std::int32_t uses = std::max(item.RemainingUses.value_or(0), 0);
            if (uses > kMaxStoreItemUses)
            {
                Log::Warning(
                    "[A] Backend: a store item lists more uses than the game turns into contents at once");
                uses = kMaxStoreItemUses;
            }
            // Each use is a step of its own. The completion ignores the success flag, so a
            // purchase that could not be turned into contents does not fail the loading.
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
    // Read-only data goes through the same event after the player's own data, and only if that
    // data came as well.
    if (login->userData)
    {
        M::onGetUserData.Invoke(*login->userData);
        if (login->readOnlyData)
            M::onGetUserData.Invoke(*login->readOnlyData);
    }
    if (login->displayName)
        M::onGetUserDisplayName.Invoke(*login->displayName);
    // The type is announced before the two data requests go out, so the character's type event
    // comes ahead of the data they bring.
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
    // An app older than the title data's "currentVersion" skips the check-in, but the loading
    // still completes. A missing key lets the check-in run.
    if (login->titleData)
        if (const auto required = login->titleData->find("currentVersion");
            required != login->titleData->end())
            checkIn = !VersionNumber::IsOlder(ApplicationInfo::version(), required->second);
    if (checkIn)
    {
        M::IncreaseLoadingStarted();
        RunCheckIn([finish = FinishStepOf(loading)](bool) { finish(); });
    }
    // The login's own step closes last. While it is open the counters cannot meet, even if a
    // follow-up step has already finished.
    M::IncreaseLoadingFinished();
}

void BackendManagerAccess::ReadCatalog(const char* version, std::uint64_t loading)
{
    // Compares the text through a string_view; two plain pointers would be compared by address.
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
             // An unreadable entry is skipped and logged, so one bad entry does not cost the whole
             // catalog. An empty array is a valid answer and raises the event with no entries.
             for (std::size_t index = 0; index < catalog->size(); ++index)
             {
                 const std::string where = "catalog entry " + std::to_string(index);
                 if (auto entry = CatalogEntry::FromJson((*catalog)[index], where, report))
                     entries.push_back(std::move(*entry));
             }
             for (const CatalogReport::Message& message : report.messages())
                 Log::Warning("[A] Backend: skipped " + message.text);
             // The catalog event is raised even for a replaced loading; only the flag and the step
             // count depend on the generation.
             if (characters)
             {
                 Log::Info("Get Character Catalog Success");
                 M::onGetCharacterCatalog.Invoke(entries);
             }
             else
             {
                 // Only an item catalog sets the flag. If the character catalog fails first,
                 // loadingFailed keeps it unset; if it fails later, FailStep clears it again.
                 Log::Info("Get Item Catalog Success");
                 M::onGetItemCatalog.Invoke(entries);
                 // A loading that failed (or was replaced) must read its catalogs again.
                 if (loading == M::s_state.generation && !M::s_state.loadingFailed)
                     M::s_state.catalogInitialized = true;
             }
             if (loading == M::s_state.generation)
                 M::IncreaseLoadingFinished();
         });
}

// Both kinds of character data end in the same event. Unlike a failed check-in or pack opening, a
// failed read here fails the whole loading.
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
                 // A missing "Data" is passed on as null, while a body that is not an object is
                 // replaced by a number, which cannot be mistaken for a map of data.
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
             if (loading == M::s_state.generation)
                 M::IncreaseLoadingFinished();
         });
}

} // namespace ostrel
