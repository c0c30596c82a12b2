#include "services/backend/BackendService.h"

#include <chrono>

#include "engine/io/Assert.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "services/backend/ArgumentReader.h"
#include "services/backend/PlainRequests.h"
#include "services/backend/SecureRandom.h"
#include "services/backend/ServerFunctions.h"
#include "services/backend/Sha256.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::size_t kMaxCustomIdLength = 100;
constexpr std::int64_t kMaxSessionsPerAccount = 8;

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
    if (!Files::CreateFolders(settings.dataFolder))
    {
        error = "cannot create " + settings.dataFolder.string();
        return nullptr;
    }
    std::optional<BackendContent> content = BackendContent::Load(settings.contentFolder, error);
    if (!content)
        return nullptr;
    if (!settings.storeProducts.empty() && !content->ReadStoreProducts(settings.storeProducts, error))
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
        // Several games or tools may open a new data folder at once: each step reads the version
        // under the write lock its transaction holds, so a step another process just made is not
        // made again.
        for (;;)
        {
            SqliteDatabase::Transaction transaction(database);
            const std::int64_t version = database.UserVersion();
            if (version > kSchemaVersion)
            {
                error = "the backend database was written by a newer build (schema " +
                        std::to_string(version) + ")";
                return false;
            }
            if (version == kSchemaVersion)
                return true;
            database.ExecuteScript(kMigrations[version]);
            database.SetUserVersion(version + 1);
            transaction.Commit();
        }
    }
    catch (const SqliteError& failure)
    {
        error = failure.what();
        return false;
    }
}

bool BackendService::CheckStoreCatalog(const std::vector<CatalogEntry>& entries, std::string& error) const
{
    const std::optional<std::vector<InAppDefinition>> offers = m_content.StoreOffers();
    if (!offers)
    {
        error = "the title data's \"InappDefinitions\" cannot be read";
        return false;
    }
    if (!BackendContent::CheckLimitedOffers(*offers, entries, error))
    {
        error = "the InAppPurchases catalog: " + error;
        return false;
    }
    return true;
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
                parsed = BackendContent::ParseCatalog(
                    version, JsonText::Parse(stored.Text(0)).value_or(Json()), error);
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
            if (version == "InAppPurchases" && !CheckStoreCatalog(*parsed, error))
                return false;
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
    PlainRequests::Register(*this, m_receiptKey);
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
                                          "unknown request \"" + ArgumentReader::PrintableKey(request.name) +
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

void BackendService::EndSession(const std::string& ticket)
{
    std::lock_guard lock(m_mutex);
    if (!IsPlainId(ticket, 128))
        return;
    try
    {
        m_database->Prepare("DELETE FROM sessions WHERE ticket_hash = ?")
            .Bind(1, ToHex(Sha256::Of(ticket)))
            .Run();
    }
    catch (const SqliteError& failure)
    {
        Log::Error(std::string("[A] Backend: storage failure: ") + failure.what());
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
    const ArgumentReader args(argument, {"CustomId", "CreateAccount", "InfoRequest"});
    const std::string customId = args.Id("CustomId", kMaxCustomIdLength);
    const bool create = args.Has("CreateAccount") && args.Bool("CreateAccount");
    Json infoRequest = Json::object();
    if (args.Has("InfoRequest"))
    {
        const ArgumentReader flags(args.Field("InfoRequest"),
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
            info["UserData"] = PlainRequests::ValueMap(writable);
        if (wants("GetUserReadOnlyData"))
            info["UserReadOnlyData"] = PlainRequests::ValueMap(readOnly);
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

BackendAnswer BackendService::ReplaceCatalog(std::string_view version, const Json& entries)
{
    std::lock_guard lock(m_mutex);
    std::string error;
    std::optional<std::vector<CatalogEntry>> parsed = BackendContent::ParseCatalog(version, entries, error);
    if (!parsed || (version == "InAppPurchases" && !CheckStoreCatalog(*parsed, error)))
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
