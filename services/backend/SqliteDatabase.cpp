#include "services/backend/SqliteDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Assert.h"

#include <chrono>
#include <thread>

namespace ostrel
{

SqliteStatement::SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement, bool owned)
    : m_database(&database), m_statement(statement), m_owned(owned)
{
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_database(other.m_database), m_statement(other.m_statement), m_owned(other.m_owned)
{
    other.m_statement = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    if (m_statement == nullptr)
        return;
    if (m_owned)
        sqlite3_finalize(m_statement);
    else
        m_database->Release(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        m_database->Fail("bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value)
{
    if (sqlite3_bind_text(m_statement, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        m_database->Fail("bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::optional<std::int64_t> value)
{
    return value ? Bind(index, *value) : BindNull(index);
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        m_database->Fail("bind");
    return *this;
}

bool SqliteStatement::Step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    m_database->Fail("step");
}

void SqliteStatement::Run()
{
    while (Step())
    {
    }
}

std::int64_t SqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

namespace
{

// The database holds every account's sessions and purchases: it is created readable by its owner
// only, and one an older build left readable by others is narrowed. SQLite gives its journal
// files the database's mode. False when something other than a regular file is in the way.
bool PrepareOwnerOnlyFile(const std::filesystem::path& file, std::string& error)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat info
    {
    };
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && (info.st_mode & 077) != 0)
        ::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
    if (!regular)
        error = "cannot open " + file.string() + ": not a regular file";
    return regular;
}

} // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, std::string& error)
{
    if (!PrepareOwnerOnlyFile(file, error))
        return nullptr;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
    {
        error = "cannot open " + file.string() + ": " +
                (connection ? sqlite3_errmsg(connection) : "out of memory");
        sqlite3_close(connection);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(connection));
    sqlite3_busy_timeout(connection, 5000);
    try
    {
        // WAL with NORMAL synchronisation keeps every committed transaction through a killed
        // process; only a power loss could drop the last commits, never half of one.
        database->UseWriteAheadLog();
        database->ExecuteScript("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    }
    catch (const SqliteError& failure)
    {
        error = failure.what();
        return nullptr;
    }
    return database;
}

void SqliteDatabase::UseWriteAheadLog()
{
    // A new file's switch to WAL needs a lock that the busy timeout does not wait for while
    // another process switches the same file: such a refusal is tried again, for as long as the
    // busy timeout would have waited.
    constexpr int kTries = 500;
    constexpr auto kPause = std::chrono::milliseconds(10);
    for (int attempt = 1;; ++attempt)
    {
        const int status = sqlite3_exec(m_connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (status == SQLITE_OK)
            return;
        if ((status != SQLITE_BUSY && status != SQLITE_LOCKED) || attempt == kTries)
            Fail("PRAGMA journal_mode=WAL");
        std::this_thread::sleep_for(kPause);
    }
}

SqliteDatabase::~SqliteDatabase()
{
    for (auto& [text, statement] : m_cache)
        sqlite3_finalize(statement);
    sqlite3_close(m_connection);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql)
{
    const std::string key(sql);
    auto cached = m_cache.find(key);
    if (cached != m_cache.end() && !m_inUse[cached->second])
    {
        m_inUse[cached->second] = true;
        return SqliteStatement(*this, cached->second, false);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection, key.c_str(), static_cast<int>(key.size()), &statement, nullptr) !=
        SQLITE_OK)
        Fail("prepare");
    if (cached != m_cache.end())
        return SqliteStatement(*this, statement, true);
    m_cache.emplace(key, statement);
    m_inUse[statement] = true;
    return SqliteStatement(*this, statement, false);
}

void SqliteDatabase::Release(sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_inUse[statement] = false;
}

void SqliteDatabase::ExecuteScript(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_connection, sql, nullptr, nullptr, &message) != SQLITE_OK)
    {
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw SqliteError("sqlite: " + text);
    }
}

std::int64_t SqliteDatabase::UserVersion()
{
    SqliteStatement statement = Prepare("PRAGMA user_version");
    return statement.Step() ? statement.Int(0) : 0;
}

void SqliteDatabase::SetUserVersion(std::int64_t version)
{
    // PRAGMA takes no parameters; the value is our own integer, never outside input.
    ExecuteScript(("PRAGMA user_version=" + std::to_string(version)).c_str());
}

void SqliteDatabase::Fail(std::string_view what) const
{
    throw SqliteError("sqlite " + std::string(what) + ": " + sqlite3_errmsg(m_connection));
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database) : m_database(database)
{
    m_database.ExecuteScript("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction()
{
    if (m_done)
        return;
    char* message = nullptr;
    sqlite3_exec(m_database.m_connection, "ROLLBACK", nullptr, nullptr, &message);
    sqlite3_free(message);
}

void SqliteDatabase::Transaction::Commit()
{
    OSTREL_REQUIRE(!m_done, "a transaction is committed once");
    m_database.ExecuteScript("COMMIT");
    m_done = true;
}

} // namespace ostrel
