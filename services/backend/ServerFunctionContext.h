// What one server function runs with (the caller's account inside the request's transaction, the
// content, the argument record) and the readings and answer shapes the functions share. Every
// refusal throws `BackendRefusal`; the request then rolls back and answers a script error.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/rules/CatalogRecords.h"
#include "progression/rules/RewardInfo.h"
#include "services/backend/ArgumentReader.h"
#include "services/backend/BackendAccount.h"
#include "services/backend/BackendContent.h"

namespace ostrel
{

class SqliteDatabase;

class ServerFunctionContext
{
public:
    using Json = nlohmann::json;

    // All references must outlive the context. `parameter` is the argument record (an empty
    // object for the functions without arguments).
    ServerFunctionContext(BackendAccount& account, SqliteDatabase& database, const Json& parameter);

    BackendAccount& account;
    const BackendContent& content;
    SqliteDatabase& database;

    // The argument record's reader; it refuses a record that is not an object or holds a field
    // outside `allowed`.
    ArgumentReader Arguments(std::initializer_list<const char*> allowed) const;

    // User data read leniently: 0, or an empty array, when absent or malformed.
    std::int64_t UserInt(std::string_view key) const;
    double UserDecimal(std::string_view key) const;
    Json UserArray(std::string_view key) const;
    // Writes the value and records it for the answer's "UserDataChange".
    void SetUser(std::string_view key, std::string_view value);
    void SetUserArray(std::string_view key, const Json& array)
    {
        SetUser(key, std::string_view(array.dump()));
    }

    // Title data: a whole number or decimal (0 when absent), and a record list (empty when absent;
    // a malformed list is a content fault).
    int TitleInt(std::string_view key) const;
    float TitleFloat(std::string_view key) const;
    template <class Record>
    std::vector<Record> TitleRecords(std::string_view key) const;
    // A record of a list by the argument "index" of `arguments`; refuses an index outside the list.
    template <class Record>
    Record IndexedRecord(std::string_view key, const ArgumentReader& arguments, std::int64_t& index) const;

    // The campaign's reward step and rarity word, read at the moment of the grant.
    int RewardStep() const;
    std::string RarityWord() const;

    // Grants a reward line: a currency amount, hero tokens or item units.
    void Grant(const RewardInfo& reward, BackendAccount::Grants& grants);
    // Adds `amount` to every period of one quest counter.
    void CountQuest(QuestType type, std::int64_t amount);
    // The quest counter's value for a period ("daily", "weekly", "monthly" or "total").
    std::int64_t QuestCount(QuestType type, std::string_view period) const;

    // Server-only values of the account (never sent to the game); nothing when unset.
    std::optional<Json> State(std::string_view key) const;
    void SetState(std::string_view key, const Json& value);
    void ClearState(std::string_view key);
    // Counts one use today (UTC) of `key`, refusing with `message` beyond `dailyLimit` uses a day.
    void CountDailyUse(std::string_view key, std::int64_t dailyLimit, const std::string& message);

    // Answer pieces: the new balances, the grants under their keys, and every user-data value
    // this function wrote ("UserDataChange").
    Json Balances() const;
    void PutGrants(Json& result, const BackendAccount::Grants& grants, const char* newCharactersKey) const;
    Json UserDataChangeWire() const;

    // A decimal text of a stock amount, '.' as separator, read back exactly.
    static std::string DecimalText(double value);

private:
    const Json& m_parameter;
    std::map<std::string, std::string> m_userDataChange;
};

using ServerFunction = std::function<nlohmann::json(ServerFunctionContext&)>;
using ServerFunctionTable = std::map<std::string, ServerFunction, std::less<>>;

// The function groups, each in its own file.
void AddAccountFunctions(ServerFunctionTable& table);
void AddHeroFunctions(ServerFunctionTable& table);
void AddCampaignFunctions(ServerFunctionTable& table);
void AddShopFunctions(ServerFunctionTable& table);

template <class Record>
std::vector<Record> ServerFunctionContext::TitleRecords(std::string_view key) const
{
    const auto found = content.TitleData().find(std::string(key));
    if (found == content.TitleData().end())
        return {};
    CatalogReport report;
    std::optional<std::vector<Record>> records = ReadRecordList<Record>(found->second, key, report);
    if (!records)
        BackendRefusal::ContentFault("the title data \"" + std::string(key) + "\" cannot be read");
    return std::move(*records);
}

template <class Record>
Record ServerFunctionContext::IndexedRecord(std::string_view key, const ArgumentReader& arguments,
                                            std::int64_t& index) const
{
    const std::vector<Record> records = TitleRecords<Record>(key);
    index = arguments.Int("index", 0, 1'000'000);
    if (index >= static_cast<std::int64_t>(records.size()))
        BackendRefusal::Invalid("\"index\" names no entry of " + std::string(key));
    return records[static_cast<std::size_t>(index)];
}

} // namespace ostrel
