// The game backend stand-in: accounts, sessions, catalogs, title data, user and character data,
// currencies, inventories, purchases, container unlocks and store receipts, kept in SQLite
// ("backend.sqlite" in the data folder). Every request runs in one transaction and is checked
// as a real server would check it; a refused request changes nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/backend/ABackendTransport.h"
#include "services/backend/BackendAccount.h"
#include "services/backend/BackendContent.h"
#include "services/backend/ReceiptKey.h"
#include "services/backend/ServerHelpers.h"

namespace ostrel
{

class SqliteDatabase;

// What a request handler gets: the caller's account and the connection (both inside the request's
// transaction), and the request's argument.
struct BackendRequestContext
{
    BackendAccount& account;
    const nlohmann::json& argument;
    SqliteDatabase& database;
};

class BackendService final : public ABackendHandler
{
public:
    static constexpr const char* kDatabaseFile = "backend.sqlite";
    static constexpr std::int64_t kSchemaVersion = 2;

    struct Settings
    {
        // Holds "backend.sqlite" and "receipt.key"; created when missing.
        std::filesystem::path dataFolder;
        // Holds the server rules, the title data and the authored catalogs.
        std::filesystem::path contentFolder;
        // UTC time in milliseconds; the system clock when empty.
        UtcClock clock;
        // Randomness of reward draws; seeded from the system when empty.
        RandomSource random;
        // The store stand-in's product list (content/store/products.json): a receipt grants only
        // the products it names. Empty: no receipt is granted.
        std::filesystem::path storeProducts;
    };

    // A returned handler's JSON is the success answer; it refuses by throwing `BackendRefusal`.
    using RequestHandler = std::function<nlohmann::json(BackendRequestContext&)>;
    // Turns a refusal into the success answer the request's callers expect (for example a script
    // error); it runs after the rollback, so the refused request still changes nothing.
    using RefusalAnswer = std::function<nlohmann::json(const BackendRequest&, const BackendRefusal&)>;

    // Opens (creating and migrating) the database and reads the content. Nothing, with the reason,
    // when a file cannot be read, the content is malformed or the database is newer than this build.
    static std::unique_ptr<BackendService> Open(Settings settings, std::string& error);
    ~BackendService() override;

    // Answers one request at once. Thread-safe: requests are handled one after another.
    BackendAnswer Handle(const BackendRequest& request) override;

    // Adds a request that needs a logged-in account (the server functions). `name` must be new.
    // Without `refusalAnswer` a refusal is answered as an error with its report, and so is an
    // UnknownRequest refusal always.
    void RegisterRequest(std::string name, RequestHandler handler, RefusalAnswer refusalAnswer = {});

    // The authoring upload: replaces one catalog with `entries` (an array of catalog entries) and
    // keeps it in the database. Reachable only from this process (the admin tool), never from a player.
    BackendAnswer ReplaceCatalog(std::string_view version, const nlohmann::json& entries);
    // Ends the session of `ticket` at once (a tool's own session when it exits), so it takes no
    // place among the account's kept sessions. An unknown ticket is ignored.
    void EndSession(const std::string& ticket);

    const BackendContent& Content() const { return m_content; }

private:
    BackendService(Settings settings, std::unique_ptr<SqliteDatabase> database, BackendContent content,
                   ReceiptKey receiptKey);
    static bool Migrate(SqliteDatabase& database, std::string& error);
    bool LoadCatalogs(std::string& error);
    // The store catalog's check against the title data's offers (see BackendContent::CheckLimitedOffers).
    bool CheckStoreCatalog(const std::vector<CatalogEntry>& entries, std::string& error) const;
    void RegisterRequests();

    BackendAnswer Login(const nlohmann::json& argument);
    std::optional<std::int64_t> SessionAccount(const std::string& ticket);
    nlohmann::json InfoAnswer(BackendAccount& account, const nlohmann::json& infoRequest);

    Settings m_settings;
    std::unique_ptr<SqliteDatabase> m_database;
    BackendContent m_content;
    ReceiptKey m_receiptKey;
    struct Registered
    {
        RequestHandler handler;
        RefusalAnswer refusalAnswer;
    };
    std::map<std::string, Registered, std::less<>> m_handlers;
    std::mutex m_mutex;
};

} // namespace ostrel
