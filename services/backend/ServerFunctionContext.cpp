/*
 * Gives server functions one shared way to read and change the caller's data and to build the
 * pieces of an answer. Broken user text falls back to zero or an empty array, while a broken title
 * number stops the request as a content fault. SetUser writes to the account and to a change
 * record together, and UserDataChangeWire hands out that record, so a function asks for it after
 * its last write. Server-side values live in the function_state table, one row per account and
 * key, and the daily limits are built on them.
 */
#include "services/backend/ServerFunctionContext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "progression/rules/RewardRules.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::int64_t kDayMs = 86'400'000;

} // namespace

ServerFunctionContext::ServerFunctionContext(BackendAccount& account, SqliteDatabase& database,
                                             const Json& parameter)
    : account(account), content(account.Content()), database(database), m_parameter(parameter)
{
}

ArgumentReader ServerFunctionContext::Arguments(std::initializer_list<const char*> allowed) const
{
    return ArgumentReader(m_parameter, allowed);
}

std::int64_t ServerFunctionContext::UserInt(std::string_view key) const
{
    const std::optional<std::string> text = account.UserValue(key);
    std::int64_t value = 0;
    if (!text || text->empty())
        return 0;
    // The whole text must be the number: "12" gives 12, while "12x", " 12" and a value beyond 64
    // bits give 0. A negative number passes through, so a caller that needs a floor sets it
    // itself.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

double ServerFunctionContext::UserDecimal(std::string_view key) const
{
    const std::optional<std::string> text = account.UserValue(key);
    double value = 0.0;
    if (!text || text->empty())
        return 0.0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars also accepts the words "inf" and "nan"; the finite check turns them into 0.0
    // before they can spread through later sums.
    return error == std::errc() && end == text->data() + text->size() && std::isfinite(value) ? value : 0.0;
}

Json ServerFunctionContext::UserArray(std::string_view key) const
{
    const std::optional<std::string> text = account.UserValue(key);
    // With exceptions off, broken text parses to a discarded value, which is not an array and so
    // takes the same fallback as a missing key.
    Json value = text ? Json::parse(*text, nullptr, false) : Json::array();
    return value.is_array() ? value : Json::array();
}

void ServerFunctionContext::SetUser(std::string_view key, std::string_view value)
{
    account.SetUserValue(key, value);
    // The map holds one entry per key, so a key written twice is answered with its last value. A
    // value written straight through the account would be absent from the answer.
    m_userDataChange[std::string(key)] = std::string(value);
}

int ServerFunctionContext::TitleInt(std::string_view key) const
{
    const auto found = content.TitleData().find(std::string(key));
    int value = 0;
    if (found == content.TitleData().end())
        return 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike in UserInt, malformed text is not read as 0: "1.5" parses to 1 and leaves ".5"
    // unread, so the end check raises the fault instead of letting 1 pass as the setting.
    if (error != std::errc() || end != text.data() + text.size())
        BackendRefusal::ContentFault("the title data \"" + std::string(key) + "\" is not a whole number");
    return value;
}

float ServerFunctionContext::TitleFloat(std::string_view key) const
{
    const auto found = content.TitleData().find(std::string(key));
    float value = 0.0f;
    if (found == content.TitleData().end())
        return 0.0f;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        BackendRefusal::ContentFault("the title data \"" + std::string(key) + "\" is not a number");
    return value;
}

int ServerFunctionContext::RewardStep() const
{
    return RewardRules::GetRewardStep(static_cast<int>(account.GlobalLevelIndex()),
                                      TitleInt("questReward_stepInterval"));
}

std::string ServerFunctionContext::RarityWord() const
{
    return std::string(RewardRules::GetRewardRarityWord(static_cast<int>(account.GlobalLevelIndex())));
}

void ServerFunctionContext::Grant(const RewardInfo& reward, BackendAccount::Grants& grants)
{
    // A line with nothing to give is skipped quietly, so callers can pass a whole reward list
    // without filtering it.
    if (reward.count <= 0)
        return;
    if (reward.rewardType == RewardType::Currency)
    {
        account.GrantCurrency(reward.id, reward.count, grants);
        return;
    }
    // The reward's id has its rarity word already; the offer text only carries it to the grant.
    account.GrantOffer("Reward:" + reward.id + ":" + std::to_string(reward.count), grants, "");
}

// Loads the whole counter array, raises one entry and stores the array again through SetUserArray,
// which also puts it in the answer. The enum's number is the position in the array. A missing
// entry is a fault here, although QuestCount reads it as 0.
void ServerFunctionContext::CountQuest(QuestType type, std::int64_t amount)
{
    Json counters = UserArray("questCounters");
    const std::size_t index = static_cast<std::size_t>(type);
    if (index >= counters.size() || !counters[index].is_object())
        BackendRefusal::ContentFault("the account's quest counters are malformed");
    for (const char* period : {"daily", "weekly", "monthly", "total"})
    {
        // Indexing with a period the entry lacks inserts null, which counts as 0. The sum is
        // capped: 999,999,999 plus 5 is stored as 1,000,000,000.
        const Json& value = counters[index][period];
        const std::int64_t now = value.is_number_integer() ? value.get<std::int64_t>() : 0;
        counters[index][period] = std::min<std::int64_t>(now + amount, 1'000'000'000);
    }
    SetUserArray("questCounters", counters);
}

std::int64_t ServerFunctionContext::QuestCount(QuestType type, std::string_view period) const
{
    const Json counters = UserArray("questCounters");
    const std::size_t index = static_cast<std::size_t>(type);
    if (index >= counters.size() || !counters[index].is_object())
        return 0;
    const auto found = counters[index].find(std::string(period));
    return found != counters[index].end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

std::optional<Json> ServerFunctionContext::State(std::string_view key) const
{
    SqliteStatement query =
        database.Prepare("SELECT value FROM function_state WHERE account_id = ? AND key = ?");
    query.Bind(1, account.Id()).Bind(2, key);
    if (!query.Step())
        return std::nullopt;
    Json value = Json::parse(query.Text(0), nullptr, false);
    // Unreadable text is treated like a missing row, so callers need one fallback for both.
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

void ServerFunctionContext::SetState(std::string_view key, const Json& value)
{
    // The upsert depends on (account_id, key) being unique in the table. It replaces the old value
    // whole; JSON fields are not merged.
    database
        .Prepare("INSERT INTO function_state (account_id, key, value) VALUES (?,?,?) "
                 "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value")
        .Bind(1, account.Id())
        .Bind(2, key)
        .Bind(3, value.dump())
        .Run();
}

void ServerFunctionContext::ClearState(std::string_view key)
{
    database.Prepare("DELETE FROM function_state WHERE account_id = ? AND key = ?")
        .Bind(1, account.Id())
        .Bind(2, key)
        .Run();
}

void ServerFunctionContext::CountDailyUse(std::string_view key, std::int64_t dailyLimit,
                                          const std::string& message)
{
    // Now() is in milliseconds, so this is a whole day number: 172,800,000 gives day 2.
    const std::int64_t today = account.Now() / kDayMs;
    const std::optional<Json> stored = State(key);
    std::int64_t uses = 0;
    // A record of another day leaves uses at 0, so a new day restarts the count without any
    // cleanup. With a limit of 10, a stored 9 passes and becomes 10, and the next call that day is
    // refused.
    if (stored && stored->is_object() && stored->value("day", std::int64_t{-1}) == today)
        uses = stored->value("uses", std::int64_t{0});
    if (uses >= dailyLimit)
        BackendRefusal::Refuse(message);
    SetState(key, Json{{"day", today}, {"uses", uses + 1}});
}

Json ServerFunctionContext::Balances() const
{
    return account.Balances();
}

// The key for new heroes is a parameter because the answers differ: quest milestones use
// "NewCharacters", the campaign functions "NewCharactersResult".
void ServerFunctionContext::PutGrants(Json& result, const BackendAccount::Grants& grants,
                                      const char* newCharactersKey) const
{
    result["VirtualCurrencyChanges"] = grants.currencies;
    result["GrantedItemInstances"] = grants.items;
    result[newCharactersKey] = grants.newCharacters;
}

Json ServerFunctionContext::UserDataChangeWire() const
{
    return m_userDataChange;
}

std::string ServerFunctionContext::DecimalText(double value)
{
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // whatever the locale, and UserDecimal can parse it. It adds no terminator, so the string is
    // built up to end.
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace ostrel
