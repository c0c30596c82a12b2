#include "services/backend/BackendService.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <set>

#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "progression/rules/CatalogNames.h"
#include "progression/rules/RewardRules.h"
#include "services/backend/SecureRandom.h"
#include "services/backend/ServerFunctions.h"
#include "services/backend/Sha256.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::int64_t kMaxPrice = 1'000'000'000;
constexpr std::size_t kMaxCustomIdLength = 100;
constexpr std::size_t kMaxReceiptBytes = 16 * 1024;
constexpr std::size_t kMaxUserValueBytes = 4096;
constexpr std::int64_t kMaxSessionsPerAccount = 8;
// The rarity tags, in the order of RarityType.
constexpr std::string_view kRarityWords[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"};

// Version 1: accounts keyed by the hash of their custom id, sessions keyed by the hash of their
// ticket (neither credential is stored as it is), and the account's contents.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    custom_id_hash TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    last_reset_ms INTEGER NOT NULL,
    story_rewards INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sessions (
    ticket_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_ms INTEGER NOT NULL
);
CREATE INDEX sessions_by_account ON sessions(account_id);
CREATE TABLE user_data (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (account_id, key)
);
CREATE TABLE characters (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    character_id TEXT NOT NULL,
    character_type TEXT NOT NULL,
    UNIQUE (account_id, character_id),
    UNIQUE (account_id, character_type)
);
CREATE TABLE character_data (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    character_id TEXT NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (account_id, character_id, key)
);
CREATE INDEX character_data_by_value ON character_data(account_id, key, value);
CREATE TABLE currencies (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    code TEXT NOT NULL,
    balance INTEGER NOT NULL CHECK (balance >= 0),
    PRIMARY KEY (account_id, code)
);
CREATE TABLE items (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    instance_id TEXT NOT NULL,
    item_id TEXT NOT NULL,
    item_class TEXT NOT NULL,
    catalog_version TEXT NOT NULL,
    remaining_uses INTEGER,
    custom_data TEXT NOT NULL,
    UNIQUE (account_id, instance_id)
);
CREATE INDEX items_by_item ON items(account_id, catalog_version, item_id);
CREATE TABLE catalogs (
    version TEXT PRIMARY KEY,
    entries TEXT NOT NULL
);
CREATE TABLE receipts (
    order_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    currency TEXT NOT NULL,
    price_cents INTEGER NOT NULL,
    redeemed_ms INTEGER NOT NULL
);
)sql";

// Version 2: server-only values of an account (pending doublings, daily use counts), which go
// with the account.
constexpr const char* kSchemaV2 = R"sql(
CREATE TABLE function_state (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (account_id, key)
);
)sql";

// Migration i takes the schema from version i to i + 1.
constexpr const char* kMigrations[] = {kSchemaV1, kSchemaV2};
static_assert(std::size(kMigrations) == BackendService::kSchemaVersion, "one migration per schema version");

[[noreturn]] void Invalid(std::string report)
{
    throw BackendRefusal(BackendError::Code::InvalidArgument, report);
}

[[noreturn]] void Refuse(std::string report)
{
    throw BackendRefusal(BackendError::Code::Refused, report);
}

// Reads one request's argument: an object holding only the named fields, each checked on read.
class Arguments
{
public:
    Arguments(const Json& argument, std::initializer_list<const char*> allowed) : m_argument(argument)
    {
        if (!argument.is_object())
            Invalid("the argument is not an object");
        for (const auto& [key, value] : argument.items())
            if (std::find_if(allowed.begin(), allowed.end(),
                             [&key](const char* name) { return key == name; }) == allowed.end())
                Invalid("unknown field \"" + PrintableKey(key) + "\"");
    }

    bool Has(const char* key) const { return m_argument.contains(key); }

    const Json& Field(const char* key) const
    {
        if (!m_argument.contains(key))
            Invalid(std::string("\"") + key + "\" is missing");
        return m_argument[key];
    }

    std::string Id(const char* key, std::size_t maxLength = 64) const
    {
        const Json& value = Field(key);
        if (!value.is_string() || !IsPlainId(value.get<std::string>(), maxLength))
            Invalid(std::string("\"") + key + "\" must be 1 to " + std::to_string(maxLength) +
                    " letters, digits or \"_-.%\"");
        return value.get<std::string>();
    }

    std::string Text(const char* key, std::size_t maxBytes) const
    {
        const Json& value = Field(key);
        if (!value.is_string() || value.get_ref<const std::string&>().size() > maxBytes ||
            !ServerHelpers::CleanTextLength(value.get<std::string>()))
            Invalid(std::string("\"") + key + "\" must be text of at most " + std::to_string(maxBytes) +
                    " bytes without control characters");
        return value.get<std::string>();
    }

    std::int64_t Int(const char* key, std::int64_t minimum, std::int64_t maximum) const
    {
        const Json& value = Field(key);
        const bool fits =
            value.is_number_integer() &&
            (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(maximum)
                                        : value.get<std::int64_t>() <= maximum) &&
            (value.is_number_unsigned() || value.get<std::int64_t>() >= minimum);
        if (!fits)
            Invalid(std::string("\"") + key + "\" must be a whole number from " + std::to_string(minimum) +
                    " to " + std::to_string(maximum));
        return value.get<std::int64_t>();
    }

    bool Bool(const char* key) const
    {
        const Json& value = Field(key);
        if (!value.is_boolean())
            Invalid(std::string("\"") + key + "\" must be true or false");
        return value.get<bool>();
    }

    // An object whose values are all texts.
    const Json& TextMap(const char* key) const
    {
        const Json& value = Field(key);
        if (!value.is_object())
            Invalid(std::string("\"") + key + "\" must be an object of texts");
        for (const auto& [name, text] : value.items())
            if (!text.is_string() || text.get_ref<const std::string&>().size() > kMaxUserValueBytes)
                Invalid(std::string("\"") + key + "\": the value of \"" + PrintableKey(name) +
                        "\" must be text of at most " + std::to_string(kMaxUserValueBytes) + " bytes");
        return value;
    }

    // A key quoted in an error text: plain keys as they are, anything else only by its length.
    static std::string PrintableKey(const std::string& key)
    {
        return IsPlainId(key) ? key : "(" + std::to_string(key.size()) + " bytes)";
    }

private:
    const Json& m_argument;
};

bool IsDecimal(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBoolText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true" || text == "false";
}

bool IsUint64Text(const std::string& text)
{
    if (!IsDecimal(text, 20))
        return false;
    return text.size() < 20 || text <= "18446744073709551615";
}

Json ValueMap(const std::map<std::string, std::string>& data)
{
    Json map = Json::object();
    for (const auto& [key, value] : data)
        map[key] = {{"Value", value}};
    return map;
}

std::string ItemTypeTag(const CatalogEntry& entry)
{
    static const std::set<std::string> kTypes = {"Weapon", "Head",     "Body", "Feet",
                                                 "Ring",   "Artifact", "Key",  "None"};
    // An unknown or missing type tag reads as Weapon, as the game's catalog reader does.
    return entry.tags.size() > 1 && kTypes.contains(entry.tags[1]) ? entry.tags[1] : "Weapon";
}

// A class tag ("All" or a class name); a missing or unknown one reads as Warrior, as the game's
// catalog reader does.
std::string ClassTag(const std::vector<std::string>& tags, std::size_t index)
{
    if (tags.size() > index && (tags[index] == "All" || CatalogNames::Class(tags[index])))
        return tags[index];
    return "Warrior";
}

std::int64_t SystemNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::unique_ptr<BackendService> BackendService::Open(Settings settings, std::string& error)
{
    if (!settings.clock)
        settings.clock = SystemNow;
    if (!settings.random)
        settings.random = ServerHelpers::SystemRandom();
    std::error_code code;
    std::filesystem::create_directories(settings.dataFolder, code);
    if (code)
    {
        error = "cannot create " + settings.dataFolder.string() + ": " + code.message();
        return nullptr;
    }
    std::optional<BackendContent> content = BackendContent::Load(settings.contentFolder, error);
    if (!content)
        return nullptr;
    std::optional<ReceiptKey> key = ReceiptKey::LoadOrCreate(settings.dataFolder, error);
    if (!key)
        return nullptr;
    std::unique_ptr<SqliteDatabase> database =
        SqliteDatabase::Open(settings.dataFolder / kDatabaseFile, error);
    if (!database || !Migrate(*database, error))
        return nullptr;
    std::unique_ptr<BackendService> service(
        new BackendService(std::move(settings), std::move(database), std::move(*content), std::move(*key)));
    if (!service->LoadCatalogs(error))
        return nullptr;
    return service;
}

BackendService::BackendService(Settings settings, std::unique_ptr<SqliteDatabase> database,
                               BackendContent content, ReceiptKey receiptKey)
    : m_settings(std::move(settings)), m_database(std::move(database)), m_content(std::move(content)),
      m_receiptKey(std::move(receiptKey))
{
    RegisterRequests();
}

BackendService::~BackendService() = default;

bool BackendService::Migrate(SqliteDatabase& database, std::string& error)
{
    try
    {
        const std::int64_t version = database.UserVersion();
        if (version > kSchemaVersion)
        {
            error =
                "the backend database was written by a newer build (schema " + std::to_string(version) + ")";
            return false;
        }
        for (std::int64_t step = version; step < kSchemaVersion; ++step)
        {
            SqliteDatabase::Transaction transaction(database);
            database.ExecuteScript(kMigrations[step]);
            database.SetUserVersion(step + 1);
            transaction.Commit();
        }
        return true;
    }
    catch (const SqliteError& failure)
    {
        error = failure.what();
        return false;
    }
}

bool BackendService::LoadCatalogs(std::string& error)
{
    try
    {
        for (const std::string_view version : BackendContent::kCatalogVersions)
        {
            SqliteStatement stored = m_database->Prepare("SELECT entries FROM catalogs WHERE version = ?");
            stored.Bind(1, version);
            std::optional<std::vector<CatalogEntry>> parsed;
            if (stored.Step())
            {
                parsed =
                    BackendContent::ParseCatalog(version, Json::parse(stored.Text(0), nullptr, false), error);
                if (!parsed)
                {
                    error = "the stored " + std::string(version) + " catalog: " + error;
                    return false;
                }
            }
            else
            {
                // A database without a catalog uses the authored one; uploads replace it later. A
                // catalog not authored yet is empty; a broken one stops the backend.
                if (!BackendContent::HasCatalogFile(m_settings.contentFolder, version))
                {
                    Log::Warning("[A] Backend: no " + std::string(version) + " catalog in " +
                                 m_settings.contentFolder.string());
                    parsed.emplace();
                }
                else
                {
                    parsed = BackendContent::ReadCatalogFile(m_settings.contentFolder, version, error);
                    if (!parsed)
                        return false;
                }
            }
            m_content.SetCatalog(version, std::move(*parsed));
        }
        return true;
    }
    catch (const SqliteError& failure)
    {
        error = failure.what();
        return false;
    }
}

void BackendService::RegisterRequest(std::string name, RequestHandler handler, RefusalAnswer refusalAnswer)
{
    OSTREL_REQUIRE(handler != nullptr, "a backend request needs a handler");
    const bool added =
        m_handlers.emplace(std::move(name), Registered{std::move(handler), std::move(refusalAnswer)}).second;
    OSTREL_REQUIRE(added, "a backend request name is registered once");
}

void BackendService::RegisterRequests()
{
    namespace Name = BackendRequestName;
    const auto bind = [this](Json (BackendService::*method)(BackendRequestContext&))
    { return [this, method](BackendRequestContext& context) { return (this->*method)(context); }; };
    RegisterRequest(Name::GetCatalogItems, bind(&BackendService::GetCatalogItems));
    RegisterRequest(Name::GetTitleData, bind(&BackendService::GetTitleData));
    RegisterRequest(Name::GetUserData, [this](BackendRequestContext& c) { return GetUserData(c, false); });
    RegisterRequest(Name::GetUserReadOnlyData,
                    [this](BackendRequestContext& c) { return GetUserData(c, true); });
    RegisterRequest(Name::GetCharacterData,
                    [this](BackendRequestContext& c) { return GetCharacterData(c, false); });
    RegisterRequest(Name::GetCharacterReadOnlyData,
                    [this](BackendRequestContext& c) { return GetCharacterData(c, true); });
    RegisterRequest(Name::GetUserVirtualCurrency,
                    [](BackendRequestContext& c)
                    {
                        Arguments(c.argument, {});
                        return Json{{"VirtualCurrency", c.account.Balances()}};
                    });
    RegisterRequest(Name::GetUserInventory,
                    [](BackendRequestContext& c)
                    {
                        Arguments(c.argument, {});
                        Json items = Json::array();
                        for (const BackendAccount::Item& item : c.account.Items())
                            items.push_back(BackendAccount::ItemWire(item));
                        return Json{{"Inventory", items}, {"VirtualCurrency", c.account.Balances()}};
                    });
    RegisterRequest(Name::UpdateUserData, bind(&BackendService::UpdateUserData));
    RegisterRequest(Name::UpdateCharacterData, bind(&BackendService::UpdateCharacterData));
    RegisterRequest(Name::UpdateDisplayName, bind(&BackendService::UpdateDisplayName));
    RegisterRequest(Name::AddCurrency, bind(&BackendService::AddCurrency));
    RegisterRequest(Name::PurchaseItem, bind(&BackendService::PurchaseItem));
    RegisterRequest(Name::UnlockContainerInstance, bind(&BackendService::UnlockContainerInstance));
    RegisterRequest(Name::ValidateGooglePlayPurchase, bind(&BackendService::ValidateGooglePlayPurchase));
    ServerFunctions::Register(*this);
}

BackendAnswer BackendService::Handle(const BackendRequest& request)
{
    std::lock_guard lock(m_mutex);
    const Registered* registered = nullptr;
    try
    {
        if (request.name == BackendRequestName::LoginWithCustomId)
            return Login(request.argument);
        const auto found = m_handlers.find(request.name);
        if (found == m_handlers.end())
            return BackendAnswer::Failure(BackendError::Code::UnknownRequest,
                                          "unknown request \"" + Arguments::PrintableKey(request.name) +
                                              "\"");
        SqliteDatabase::Transaction transaction(*m_database);
        const std::optional<std::int64_t> accountId = SessionAccount(request.sessionTicket);
        if (!accountId)
            return BackendAnswer::Failure(BackendError::Code::Authentication,
                                          "the session is unknown or expired");
        BackendAccount account(*m_database, m_content, *accountId, m_settings.clock(), m_settings.random);
        account.Refresh();
        registered = &found->second;
        BackendRequestContext context{account, request.argument, *m_database};
        Json result = registered->handler(context);
        transaction.Commit();
        return BackendAnswer::Success(std::move(result));
    }
    catch (const BackendRefusal& refusal)
    {
        if (refusal.code() == BackendError::Code::Internal)
            Log::Error(std::string("[A] Backend: content fault: ") + refusal.what());
        if (registered != nullptr && registered->refusalAnswer &&
            refusal.code() != BackendError::Code::UnknownRequest)
            return BackendAnswer::Success(registered->refusalAnswer(request, refusal));
        return BackendAnswer::Failure(refusal.code(), refusal.what());
    }
    catch (const SqliteError& failure)
    {
        Log::Error(std::string("[A] Backend: storage failure: ") + failure.what());
        return BackendAnswer::Failure(BackendError::Code::Internal,
                                      "the backend could not store the request");
    }
    catch (const Json::exception& failure)
    {
        return BackendAnswer::Failure(BackendError::Code::InvalidArgument,
                                      std::string("malformed argument: ") + failure.what());
    }
}

std::optional<std::int64_t> BackendService::SessionAccount(const std::string& ticket)
{
    if (!IsPlainId(ticket, 128))
        return std::nullopt;
    SqliteStatement query =
        m_database->Prepare("SELECT account_id, expires_ms FROM sessions WHERE ticket_hash = ?");
    query.Bind(1, ToHex(Sha256::Of(ticket)));
    if (!query.Step() || query.Int(1) <= m_settings.clock())
        return std::nullopt;
    return query.Int(0);
}

BackendAnswer BackendService::Login(const Json& argument)
{
    const Arguments args(argument, {"CustomId", "CreateAccount", "InfoRequest"});
    const std::string customId = args.Id("CustomId", kMaxCustomIdLength);
    const bool create = args.Has("CreateAccount") && args.Bool("CreateAccount");
    Json infoRequest = Json::object();
    if (args.Has("InfoRequest"))
    {
        const Arguments flags(args.Field("InfoRequest"),
                              {"GetCharacterList", "GetPlayerProfile", "GetUserData", "GetUserInventory",
                               "GetUserReadOnlyData", "GetUserVirtualCurrency", "GetTitleData"});
        for (const auto& [flag, value] : args.Field("InfoRequest").items())
            infoRequest[flag] = flags.Bool(flag.c_str());
    }

    const std::int64_t now = m_settings.clock();
    const std::string idHash = ToHex(Sha256::Of(customId));
    SqliteDatabase::Transaction transaction(*m_database);
    SqliteStatement find = m_database->Prepare("SELECT id FROM accounts WHERE custom_id_hash = ?");
    find.Bind(1, idHash);
    std::optional<std::int64_t> accountId;
    if (find.Step())
        accountId = find.Int(0);
    const bool newlyCreated = !accountId;
    if (newlyCreated)
    {
        if (!create)
            return BackendAnswer::Failure(BackendError::Code::Authentication, "account not found");
        accountId = BackendAccount::Create(*m_database, m_content, idHash, now, m_settings.random);
    }

    const std::string ticket = SecureRandomHex(32);
    const std::int64_t expires = now + m_content.Rules().sessionSeconds * 1000;
    m_database->Prepare("DELETE FROM sessions WHERE account_id = ? AND expires_ms <= ?")
        .Bind(1, *accountId)
        .Bind(2, now)
        .Run();
    m_database->Prepare("INSERT INTO sessions (ticket_hash, account_id, expires_ms) VALUES (?,?,?)")
        .Bind(1, ToHex(Sha256::Of(ticket)))
        .Bind(2, *accountId)
        .Bind(3, expires)
        .Run();
    // A few devices may stay logged in at once; older tickets end so logins cannot pile up rows.
    m_database
        ->Prepare("DELETE FROM sessions WHERE account_id = ? AND rowid NOT IN "
                  "(SELECT rowid FROM sessions WHERE account_id = ? ORDER BY rowid DESC LIMIT ?)")
        .Bind(1, *accountId)
        .Bind(2, *accountId)
        .Bind(3, kMaxSessionsPerAccount)
        .Run();

    BackendAccount account(*m_database, m_content, *accountId, now, m_settings.random);
    account.Refresh();
    Json answer = {{"NewlyCreated", newlyCreated},
                   {"SessionTicket", ticket},
                   {"TokenExpiration", ServerHelpers::IsoUtc(expires)},
                   {"InfoResultPayload", InfoAnswer(account, infoRequest)}};
    transaction.Commit();
    return BackendAnswer::Success(std::move(answer));
}

Json BackendService::InfoAnswer(BackendAccount& account, const Json& infoRequest)
{
    const auto wants = [&infoRequest](const char* flag) { return infoRequest.value(flag, false); };
    Json info = Json::object();
    if (wants("GetCharacterList"))
    {
        Json list = Json::array();
        for (const BackendAccount::Character& character : account.Characters())
        {
            const CatalogEntry* hero = m_content.Find("Characters", character.characterType);
            const std::string name =
                hero != nullptr && !hero->displayName.empty() ? hero->displayName : character.characterType;
            list.push_back({{"CharacterId", character.characterId},
                            {"CharacterType", character.characterType},
                            {"CharacterName", name}});
        }
        info["CharacterList"] = list;
    }
    if (wants("GetPlayerProfile"))
        info["PlayerProfile"] = {{"DisplayName", account.DisplayName()}};
    if (wants("GetUserData") || wants("GetUserReadOnlyData"))
    {
        std::map<std::string, std::string> writable;
        std::map<std::string, std::string> readOnly;
        for (auto& [key, value] : account.UserData())
            (BackendAccount::IsClientWritableUserKey(key) ? writable : readOnly)[key] = value;
        if (wants("GetUserData"))
            info["UserData"] = ValueMap(writable);
        if (wants("GetUserReadOnlyData"))
            info["UserReadOnlyData"] = ValueMap(readOnly);
    }
    if (wants("GetUserInventory"))
    {
        Json items = Json::array();
        for (const BackendAccount::Item& item : account.Items())
            items.push_back(BackendAccount::ItemWire(item));
        info["UserInventory"] = items;
    }
    if (wants("GetUserVirtualCurrency"))
        info["UserVirtualCurrency"] = account.Balances();
    if (wants("GetTitleData"))
        info["TitleData"] = m_content.TitleData();
    return info;
}

Json BackendService::GetCatalogItems(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"CatalogVersion"});
    const std::string version = args.Id("CatalogVersion");
    if (!BackendContent::IsCatalogVersion(version))
        Invalid("unknown catalog version \"" + version + "\"");
    return {{"Catalog", m_content.CatalogWire(version)}};
}

Json BackendService::GetTitleData(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"Keys"});
    if (!args.Has("Keys"))
        return {{"Data", m_content.TitleData()}};
    const Json& keys = args.Field("Keys");
    if (!keys.is_array() || keys.size() > 256)
        Invalid("\"Keys\" must be a list of at most 256 keys");
    Json data = Json::object();
    for (const Json& key : keys)
    {
        if (!key.is_string())
            Invalid("\"Keys\" must hold texts");
        const auto found = m_content.TitleData().find(key.get<std::string>());
        if (found != m_content.TitleData().end())
            data[found->first] = found->second;
    }
    return {{"Data", data}};
}

Json BackendService::GetUserData(BackendRequestContext& context, bool readOnly)
{
    const Arguments args(context.argument, {});
    std::map<std::string, std::string> data;
    for (auto& [key, value] : context.account.UserData())
        if (BackendAccount::IsClientWritableUserKey(key) != readOnly)
            data[key] = value;
    return {{"Data", ValueMap(data)}};
}

Json BackendService::GetCharacterData(BackendRequestContext& context, bool readOnly)
{
    const Arguments args(context.argument, {"CharacterId"});
    const std::string characterId = args.Id("CharacterId");
    if (!context.account.FindCharacter(characterId))
        Refuse("the character is not owned by this account");
    std::map<std::string, std::string> data;
    for (auto& [key, value] : context.account.CharacterData(characterId))
        if (BackendAccount::IsClientWritableCharacterKey(key) != readOnly)
            data[key] = value;
    return {{"CharacterId", characterId}, {"Data", ValueMap(data)}};
}

Json BackendService::UpdateUserData(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"Data"});
    const Json& data = args.TextMap("Data");
    BackendAccount& account = context.account;
    for (const auto& [key, valueJson] : data.items())
    {
        const std::string value = valueJson.get<std::string>();
        const std::string shownKey = Arguments::PrintableKey(key);
        if (!BackendAccount::IsClientWritableUserKey(key))
            Refuse("the key \"" + shownKey + "\" is not writable");
        if (key == "tutoStepIndex" && !IsDecimal(value, 6))
            Invalid("\"tutoStepIndex\" must be a whole number from 0 to 999999");
        if (key == "lastPromoShownTime" && !IsUint64Text(value))
            Invalid("\"lastPromoShownTime\" must be a time in milliseconds");
        if (key == "starterPackPromoShown" && !IsBoolText(value))
            Invalid("\"starterPackPromoShown\" must be True or False");
        if (key == "campaignGrid")
        {
            const Json grid = Json::parse(value, nullptr, false);
            if (!grid.is_array() || grid.size() != 15)
                Invalid("\"campaignGrid\" must be a list of 15 spots");
            std::set<std::string> placed;
            for (const Json& spot : grid)
            {
                if (!spot.is_string())
                    Invalid("\"campaignGrid\" spots must be hero ids or \"\"");
                const std::string hero = spot.get<std::string>();
                if (hero.empty())
                    continue;
                if (!IsPlainId(hero) || !account.FindCharacterByType(hero))
                    Refuse("\"campaignGrid\" holds a hero this account does not own");
                if (!placed.insert(hero).second)
                    Refuse("\"campaignGrid\" holds a hero twice");
            }
        }
    }
    for (const auto& [key, value] : data.items())
        account.SetUserValue(key, value.get<std::string>());
    return {{"Request", {{"Data", data}}}};
}

Json BackendService::UpdateCharacterData(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"CharacterId", "Data"});
    const std::string characterId = args.Id("CharacterId");
    const Json& data = args.TextMap("Data");
    BackendAccount& account = context.account;
    const std::optional<BackendAccount::Character> character = account.FindCharacter(characterId);
    if (!character)
        Refuse("the character is not owned by this account");
    const CatalogEntry* hero = m_content.Find("Characters", character->characterType);
    const std::string heroClass = hero != nullptr ? ClassTag(hero->tags, 0) : "Warrior";
    static const char* kSlotTypes[] = {"Weapon", "Head", "Body", "Feet", "Ring", "Artifact"};

    for (const auto& [key, valueJson] : data.items())
    {
        const std::string value = valueJson.get<std::string>();
        if (!BackendAccount::IsClientWritableCharacterKey(key))
            Refuse("the character key \"" + Arguments::PrintableKey(key) + "\" is not writable");
        if (key == "biographyRead")
        {
            if (!IsDecimal(value, 6))
                Invalid("\"biographyRead\" must be a whole number from 0 to 999999");
            continue;
        }
        if (value.empty())
            continue;
        const auto& slots = BackendAccount::SlotKeys();
        const std::size_t slot =
            static_cast<std::size_t>(std::find(slots.begin(), slots.end(), key) - slots.begin());
        if (!IsPlainId(value))
            Invalid("\"" + key + "\" must be an item instance id or \"\"");
        const std::optional<BackendAccount::Item> item = account.FindItem(value);
        const CatalogEntry* entry = item ? m_content.Find(item->catalogVersion, item->itemId) : nullptr;
        if (!item || item->catalogVersion != "Items" || item->itemClass != "Equipment" || entry == nullptr)
            Refuse("\"" + key + "\" names no equipment this account owns");
        if (ItemTypeTag(*entry) != kSlotTypes[slot])
            Refuse("the item does not fit the slot \"" + key + "\"");
        const std::string itemClass = ClassTag(entry->tags, 2);
        if (itemClass != "All" && itemClass != heroClass)
            Refuse("the item does not fit this hero's class");
        const std::optional<std::string> wearer = account.WearerOf(key, value);
        if (wearer && *wearer != characterId)
            Refuse("the item is worn by another hero");
    }
    for (const auto& [key, value] : data.items())
        account.SetCharacterValue(characterId, key, value.get<std::string>());
    return {{"Request", {{"CharacterId", characterId}, {"Data", data}}}};
}

Json BackendService::UpdateDisplayName(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"DisplayName"});
    const std::string name = args.Text("DisplayName", 24 * 4);
    const std::size_t length = *ServerHelpers::CleanTextLength(name);
    if (length < 3 || length > 24)
        Invalid("the display name must be 3 to 24 characters");
    if (name.find_first_of("\"'\\<>") != std::string::npos)
        Invalid("the display name must not hold quotes, backslashes or angle brackets");
    context.account.SetDisplayName(name);
    return {{"DisplayName", name}};
}

Json BackendService::AddCurrency(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"VirtualCurrency", "Amount"});
    const std::string code = args.Id("VirtualCurrency", 8);
    const std::int64_t amount = args.Int("Amount", -kMaxPrice, kMaxPrice);
    // Only the hero-story reward may be added by the game: 100 HC for each hero whose story was read.
    if (code != "HC" || amount != 100)
        Refuse("only the hero story reward of 100 HC can be added");
    BackendAccount& account = context.account;
    std::int64_t storiesRead = 0;
    for (const BackendAccount::Character& character : account.Characters())
    {
        const std::map<std::string, std::string> data = account.CharacterData(character.characterId);
        const auto read = data.find("biographyRead");
        if (read != data.end() && IsDecimal(read->second, 6) && std::stoll(read->second) > 0)
            ++storiesRead;
    }
    const std::int64_t paid = account.StoryRewardsPaid();
    if (paid >= storiesRead)
        Refuse("no hero story reward is due");
    account.SetStoryRewardsPaid(paid + 1);
    return {{"VirtualCurrency", code}, {"Balance", account.AddBalance(code, amount)}};
}

Json BackendService::PurchaseItem(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"CatalogVersion", "ItemId", "VirtualCurrency", "Price"});
    const std::string version = args.Id("CatalogVersion");
    const std::string itemId = args.Id("ItemId");
    const std::string currency = args.Id("VirtualCurrency", 8);
    const std::int64_t price = args.Int("Price", 0, kMaxPrice);
    if (!BackendContent::IsCatalogVersion(version))
        Invalid("unknown catalog version \"" + version + "\"");
    const CatalogEntry* entry = m_content.Find(version, itemId);
    if (entry == nullptr)
        Refuse("the item \"" + itemId + "\" is not in the " + version + " catalog");
    const std::optional<std::int64_t> listed = BackendContent::PriceIn(*entry, currency);
    if (!listed)
        Refuse("the item is not sold for " + currency);
    if (*listed != price)
        Refuse("the price does not match the catalog");
    BackendAccount& account = context.account;
    account.AddBalance(currency, -price);
    BackendAccount::Grants grants;
    account.GrantItem(*entry, 1, grants);
    Json items = grants.items;
    items[0]["UnitCurrency"] = currency;
    items[0]["UnitPrice"] = price;
    return {{"Items", items}};
}

Json BackendService::UnlockContainerInstance(BackendRequestContext& context)
{
    const Arguments args(context.argument, {"ContainerItemInstanceId"});
    const std::string instanceId = args.Id("ContainerItemInstanceId");
    BackendAccount& account = context.account;
    const std::optional<BackendAccount::Item> item = account.FindItem(instanceId);
    if (!item)
        Refuse("the container is not owned by this account");
    const bool storeItem = item->catalogVersion == "InAppPurchases";
    if (!storeItem && item->itemClass != "Container")
        Refuse("the item is not a container");
    // Store items of class "Inapp" are consumed by their server function, which keeps their daily counters.
    if (storeItem && item->itemClass == "Inapp")
        Refuse("this store item is consumed, not unlocked");
    if (!item->remainingUses || *item->remainingUses < 1)
        Refuse("the container has no use left");
    // Timed packs open only through the vault, which checks their timers.
    if (m_content.Rules().packUnlockSeconds.contains(item->itemId))
        Refuse("this pack opens in the vault");

    BackendAccount::Grants grants;
    if (storeItem)
    {
        const Json definitions = m_content.TitleArray("InappDefinitions");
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
            Refuse("the store item has no contents");
        const Json hc = definition->value("HC", Json(0));
        if (!hc.is_number_integer() || hc.get<std::int64_t>() < 0 || hc.get<std::int64_t>() > kMaxPrice)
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
            const CatalogEntry* lock = m_content.Find("InAppPurchases", lockItem);
            if (lock == nullptr)
                throw BackendRefusal(BackendError::Code::Internal,
                                     "the lock item " + lockItem + " is in no catalog");
            account.GrantItem(*lock, 1, grants);
        }
    }
    else
    {
        const auto rule = m_content.Rules().containers.find(item->itemId);
        if (rule == m_content.Rules().containers.end())
            Refuse("the container has no drop table");
        account.GrantContainer(rule->second, grants);
    }
    // The unlocked instance may also have been a grant (a pack holding its own kind): re-read it.
    const std::optional<BackendAccount::Item> current = account.FindItem(instanceId);
    account.SetRemainingUses(instanceId, current && current->remainingUses ? *current->remainingUses - 1 : 0);
    return {{"UnlockedItemInstanceId", instanceId},
            {"GrantedItems", grants.items},
            {"VirtualCurrency", grants.currencies}};
}

Json BackendService::ValidateGooglePlayPurchase(BackendRequestContext& context)
{
    const Arguments args(context.argument,
                         {"CatalogVersion", "CurrencyCode", "PurchasePrice", "ReceiptJson", "Signature"});
    const std::string version = args.Id("CatalogVersion");
    const std::string currency = args.Id("CurrencyCode", 3);
    const std::int64_t cents = args.Int("PurchasePrice", 0, kMaxPrice);
    const std::string receiptText = args.Text("ReceiptJson", kMaxReceiptBytes);
    const std::string signature = args.Id("Signature", 128);
    if (!BackendContent::IsCatalogVersion(version))
        Invalid("unknown catalog version \"" + version + "\"");
    if (!m_receiptKey.Verify(receiptText, signature))
        Refuse("the receipt signature is not valid");

    const Json receipt = Json::parse(receiptText, nullptr, false);
    if (!receipt.is_object())
        Invalid("the receipt is not a JSON object");
    const Arguments fields(
        receipt, {"orderId", "packageName", "productId", "purchaseTime", "purchaseState", "purchaseToken"});
    const std::string orderId = fields.Id("orderId", 128);
    const std::string productId = fields.Id("productId");
    if (fields.Text("packageName", 256) != m_content.Rules().packageName)
        Refuse("the receipt is for another app");
    if (fields.Int("purchaseState", 0, 2) != 0)
        Refuse("the receipt is not for a completed purchase");
    if (fields.Text("purchaseToken", 4096).empty())
        Invalid("the receipt has no purchase token");
    if (fields.Has("purchaseTime"))
        fields.Int("purchaseTime", 0, INT64_MAX);

    SqliteDatabase& database = *m_database;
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
            Refuse("this order was already redeemed");
        return {{"Fulfillments", Json::array()}, {"AlreadyRedeemed", true}};
    }
    const CatalogEntry* entry = m_content.Find(version, productId);
    if (entry == nullptr)
        Refuse("the product is not in the " + version + " catalog");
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

BackendAnswer BackendService::ReplaceCatalog(std::string_view version, const Json& entries)
{
    std::lock_guard lock(m_mutex);
    std::string error;
    std::optional<std::vector<CatalogEntry>> parsed = BackendContent::ParseCatalog(version, entries, error);
    if (!parsed)
        return BackendAnswer::Failure(BackendError::Code::InvalidArgument, error);
    const CatalogJson::Json stored = CatalogToJson(version, *parsed)["Catalog"];
    try
    {
        SqliteDatabase::Transaction transaction(*m_database);
        m_database
            ->Prepare("INSERT INTO catalogs (version, entries) VALUES (?,?) "
                      "ON CONFLICT (version) DO UPDATE SET entries = excluded.entries")
            .Bind(1, version)
            .Bind(2, stored.dump())
            .Run();
        transaction.Commit();
    }
    catch (const SqliteError& failure)
    {
        Log::Error(std::string("[A] Backend: storage failure: ") + failure.what());
        return BackendAnswer::Failure(BackendError::Code::Internal,
                                      "the backend could not store the catalog");
    }
    const std::size_t count = parsed->size();
    m_content.SetCatalog(version, std::move(*parsed));
    return BackendAnswer::Success({{"CatalogVersion", version}, {"Entries", count}});
}

} // namespace ostrel
