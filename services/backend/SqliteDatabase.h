// A small owner of one SQLite connection: prepared statements only (cached by their text),
// transactions that roll back unless committed. SQL failures throw `SqliteError`, which the
// backend turns into an error answer after the rollback.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ostrel
{

class SqliteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SqliteDatabase;

// One use of a prepared statement; resets it and clears its bindings when it ends.
class SqliteStatement
{
public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Parameters are numbered from 1, in the order of the '?' in the text.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& Bind(int index, std::optional<std::int64_t> value);
    SqliteStatement& BindNull(int index);

    // Runs to the next row: true with a row to read, false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement, bool owned);

    SqliteDatabase* m_database;
    sqlite3_stmt* m_statement;
    bool m_owned;
};

class SqliteDatabase
{
public:
    // Opens (creating) the file in WAL mode. Nothing, with a reason, when it cannot be opened.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, std::string& error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // The statement for this text, prepared once and kept.
    SqliteStatement Prepare(std::string_view sql);
    // Runs fixed text holding several statements (schema scripts only; never outside input).
    void ExecuteScript(const char* sql);

    std::int64_t UserVersion();
    void SetUserVersion(std::int64_t version);

    // BEGIN IMMEDIATE on creation; ROLLBACK on destruction unless `Commit` ran.
    class Transaction
    {
    public:
        explicit Transaction(SqliteDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        SqliteDatabase& m_database;
        bool m_done = false;
    };

private:
    friend class SqliteStatement;
    // Puts the file in write-ahead-log mode; throws SqliteError when it cannot.
    void UseWriteAheadLog();
    explicit SqliteDatabase(sqlite3* connection) : m_connection(connection) {}
    [[noreturn]] void Fail(std::string_view what) const;
    void Release(sqlite3_stmt* statement);

    sqlite3* m_connection;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
    std::unordered_map<sqlite3_stmt*, bool> m_inUse;
};

} // namespace ostrel
