#include "services/backend/BackendAccount.h"

#include <algorithm>
#include <array>
#include <limits>

#include "progression/rules/CatalogNames.h"
#include "progression/rules/PackOdds.h"
#include "progression/rules/RewardRules.h"
#include "services/backend/SecureRandom.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::int64_t kMaxBalance = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxUses = 1'000'000'000;
constexpr std::size_t kFormationSpots = 15;
constexpr std::size_t kQuestTypes = 5;

const std::array<const char*, 4> kWritableUserKeys = {"tutoStepIndex", "campaignGrid", "lastPromoShownTime",
                                                      "starterPackPromoShown"};

Json ReadArray(const std::map<std::string, std::string>& data, const std::string& key)
{
    const auto found = data.find(key);
    if (found == data.end())
        return Json::array();
    Json value = Json::parse(found->second, nullptr, false);
    return value.is_array() ? value : Json::array();
}

// Keeps the stored entries that are well formed, pads with `blank` (or cuts) to `length`, and
// replaces every entry with `blank` when `clear` is set.
Json Sized(Json array, std::size_t length, const Json& blank, bool clear)
{
    Json sized = Json::array();
    for (std::size_t i = 0; i < length; ++i)
    {
        const bool sameKind =
            i < array.size() && (blank.is_boolean() ? array[i].is_boolean() : array[i].is_number_integer());
        const bool keep = !clear && sameKind;
        sized.push_back(keep ? array[i] : blank);
    }
    return sized;
}

Json CounterPair(const Json& stored, bool clear)
{
    Json pair = {{"rvCount", 0}, {"claimCount", 0}};
    if (!clear && stored.is_object())
        for (const char* field : {"rvCount", "claimCount"})
            if (stored.contains(field) && stored[field].is_number_integer())
                pair[field] = stored[field];
    return pair;
}

std::int64_t ParseInt(const std::optional<std::string>& text)
{
    if (!text)
        return 0;
    std::int64_t value = 0;
    for (const char c : *text)
    {
        if (c < '0' || c > '9' || value > 1'000'000'000)
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

bool BackendAccount::IsClientWritableUserKey(std::string_view key)
{
    return std::find(kWritableUserKeys.begin(), kWritableUserKeys.end(), key) != kWritableUserKeys.end();
}

const std::vector<std::string>& BackendAccount::SlotKeys()
{
    static const std::vector<std::string> keys = {"weaponItemID", "headItemID", "chestItemID",
                                                  "feetItemID",   "ringItemID", "artifactItemID"};
    return keys;
}

bool BackendAccount::IsClientWritableCharacterKey(std::string_view key)
{
    const auto& slots = SlotKeys();
    return key == "biographyRead" || std::find(slots.begin(), slots.end(), key) != slots.end();
}

std::map<std::string, std::string> BackendAccount::InitialUserData(const BackendContent& content,
                                                                   std::int64_t nowMs,
                                                                   std::string_view starterHero)
{
    Json grid = Json::array();
    for (std::size_t i = 0; i < kFormationSpots; ++i)
        grid.push_back(i == 0 ? std::string(starterHero) : std::string());
    const std::string now = std::to_string(nowMs);
    std::map<std::string, std::string> data = {
        {"tutoStepIndex", "0"},
        {"campaignGrid", grid.dump()},
        {"lastPromoShownTime", "0"},
        {"starterPackPromoShown", "False"},
        {"avatarID", "0"},
        {"currentWorld", "0"},
        {"currentLevel", "0"},
        {"playerLevel", "1"},
        {"experience", "0"},
        {"lastLvlUpTime", now},
        {"earningGetTime", now},
        {"stockedHC", "0"},
        {"stockedHE", "0"},
        {"stockedSC", "0"},
        {"stockedXP", "0"},
        {"lastHeroesPackOpenTime", "0"},
        {"lastItemPackOpenTime", "0"},
        {"dailyQuestRewardClaimed", "0"},
        {"weeklyQuestRewardClaimed", "0"},
        {"monthlyQuestRewardClaimed", "0"},
        {"pvpGrid", "[]"},
    };
    ApplyResets(data, content, ServerHelpers::ResetsPassed{true, true, true});
    return data;
}

void BackendAccount::ApplyResets(std::map<std::string, std::string>& data, const BackendContent& content,
                                 const ServerHelpers::ResetsPassed& passed)
{
    Json counters = ReadArray(data, "questCounters");
    Json sizedCounters = Json::array();
    for (std::size_t i = 0; i < kQuestTypes; ++i)
    {
        Json counter = {{"daily", 0}, {"weekly", 0}, {"monthly", 0}, {"total", 0}};
        if (i < counters.size() && counters[i].is_object())
            for (const char* field : {"daily", "weekly", "monthly", "total"})
                if (counters[i].contains(field) && counters[i][field].is_number_integer())
                    counter[field] = counters[i][field];
        if (passed.daily)
            counter["daily"] = 0;
        if (passed.weekly)
            counter["weekly"] = 0;
        if (passed.monthly)
            counter["monthly"] = 0;
        sizedCounters.push_back(counter);
    }
    data["questCounters"] = sizedCounters.dump();

    const struct
    {
        const char* claims;
        const char* milestones;
        const char* rewards;
        bool passed;
    } periods[] = {
        {"dailyQuestClaims", "dailyQuestRewardClaimed", "dailyQuestRewards", passed.daily},
        {"weeklyQuestClaims", "weeklyQuestRewardClaimed", "weeklyQuestRewards", passed.weekly},
        {"monthlyQuestClaims", "monthlyQuestRewardClaimed", "monthlyQuestRewards", passed.monthly},
    };
    for (const auto& period : periods)
    {
        data[period.claims] = Sized(ReadArray(data, period.claims), content.TitleArray(period.rewards).size(),
                                    false, period.passed)
                                  .dump();
        if (period.passed || !data.contains(period.milestones))
            data[period.milestones] = "0";
    }

    for (const auto& [key, rewards] : {std::pair{"shopRVCounters", "dailyRVRewards"},
                                       std::pair{"shopCharacterRVCounters", "dailyCharacterSelection"}})
    {
        const Json stored = ReadArray(data, key);
        Json sized = Json::array();
        for (std::size_t i = 0; i < content.TitleArray(rewards).size(); ++i)
            sized.push_back(CounterPair(i < stored.size() ? stored[i] : Json(), passed.daily));
        data[key] = sized.dump();
    }
    data["shopFreeClaims"] = Sized(ReadArray(data, "shopFreeClaims"),
                                   content.TitleArray("dailyFreeRewards").size(), false, passed.daily)
                                 .dump();
    data["shopInappCounters"] = Sized(ReadArray(data, "shopInappCounters"),
                                      content.TitleArray("InappDefinitions").size(), 0, passed.daily)
                                    .dump();
}

BackendAccount::BackendAccount(SqliteDatabase& database, const BackendContent& content,
                               std::int64_t accountId, std::int64_t nowMs, const RandomSource& random)
    : m_database(database), m_content(content), m_id(accountId), m_now(nowMs), m_random(random)
{
}

std::int64_t BackendAccount::Create(SqliteDatabase& database, const BackendContent& content,
                                    std::string_view customIdHash, std::int64_t nowMs,
                                    const RandomSource& random)
{
    const ServerRules& rules = content.Rules();
    const std::string name =
        rules.displayNamePrefix + std::to_string(100000 + ServerHelpers::UniformIndex(random, 900000));
    database
        .Prepare(
            "INSERT INTO accounts (custom_id_hash, display_name, created_ms, last_reset_ms) VALUES (?,?,?,?)")
        .Bind(1, customIdHash)
        .Bind(2, name)
        .Bind(3, nowMs)
        .Bind(4, nowMs)
        .Run();
    SqliteStatement lastId = database.Prepare("SELECT last_insert_rowid()");
    lastId.Step();
    BackendAccount account(database, content, lastId.Int(0), nowMs, random);

    for (const auto& [code, amount] : rules.initialCurrencies)
        account.AddBalance(code, amount);
    for (const auto& [key, value] : InitialUserData(content, nowMs, ""))
        account.SetUserValue(key, value);
    Grants grants;
    for (const std::string& offer : rules.initialGrants)
        account.GrantOffer(offer, grants);
    const std::vector<Character> heroes = account.Characters();
    if (!heroes.empty())
    {
        Json grid = Json::parse(*account.UserValue("campaignGrid"));
        grid[0] = heroes.front().characterType;
        account.SetUserValue("campaignGrid", grid.dump());
    }
    return account.Id();
}

void BackendAccount::Refresh()
{
    SqliteStatement last = m_database.Prepare("SELECT last_reset_ms FROM accounts WHERE id = ?");
    last.Bind(1, m_id);
    const std::int64_t lastReset = last.Step() ? last.Int(0) : m_now;
    const ServerHelpers::ResetsPassed passed = ServerHelpers::ResetsBetween(lastReset, m_now);
    std::map<std::string, std::string> data = UserData();
    const std::map<std::string, std::string> before = data;
    for (const auto& [key, value] : InitialUserData(m_content, m_now, ""))
        data.try_emplace(key, value);
    ApplyResets(data, m_content, passed);
    for (const auto& [key, value] : data)
    {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value)
            SetUserValue(key, value);
    }
    if (m_now > lastReset)
        m_database.Prepare("UPDATE accounts SET last_reset_ms = ? WHERE id = ?")
            .Bind(1, m_now)
            .Bind(2, m_id)
            .Run();
}

std::string BackendAccount::DisplayName()
{
    SqliteStatement query = m_database.Prepare("SELECT display_name FROM accounts WHERE id = ?");
    query.Bind(1, m_id);
    return query.Step() ? query.Text(0) : std::string();
}

void BackendAccount::SetDisplayName(std::string_view name)
{
    m_database.Prepare("UPDATE accounts SET display_name = ? WHERE id = ?").Bind(1, name).Bind(2, m_id).Run();
}

std::int64_t BackendAccount::StoryRewardsPaid()
{
    SqliteStatement query = m_database.Prepare("SELECT story_rewards FROM accounts WHERE id = ?");
    query.Bind(1, m_id);
    return query.Step() ? query.Int(0) : 0;
}

void BackendAccount::SetStoryRewardsPaid(std::int64_t count)
{
    m_database.Prepare("UPDATE accounts SET story_rewards = ? WHERE id = ?")
        .Bind(1, count)
        .Bind(2, m_id)
        .Run();
}

std::map<std::string, std::int64_t> BackendAccount::Balances()
{
    std::map<std::string, std::int64_t> balances;
    SqliteStatement query = m_database.Prepare("SELECT code, balance FROM currencies WHERE account_id = ?");
    query.Bind(1, m_id);
    while (query.Step())
        balances[query.Text(0)] = query.Int(1);
    return balances;
}

std::int64_t BackendAccount::Balance(std::string_view code)
{
    SqliteStatement query =
        m_database.Prepare("SELECT balance FROM currencies WHERE account_id = ? AND code = ?");
    query.Bind(1, m_id).Bind(2, code);
    return query.Step() ? query.Int(0) : 0;
}

std::int64_t BackendAccount::AddBalance(std::string_view code, std::int64_t delta)
{
    const std::int64_t balance = Balance(code);
    if (delta < 0 && balance < -delta)
        BackendRefusal::Refuse("insufficient " + std::string(code) + " balance");
    if (delta > 0 && delta > kMaxBalance - balance)
        BackendRefusal::Refuse(std::string(code) + " balance would exceed its maximum");
    m_database
        .Prepare("INSERT INTO currencies (account_id, code, balance) VALUES (?,?,?) "
                 "ON CONFLICT (account_id, code) DO UPDATE SET balance = excluded.balance")
        .Bind(1, m_id)
        .Bind(2, code)
        .Bind(3, balance + delta)
        .Run();
    return balance + delta;
}

std::map<std::string, std::string> BackendAccount::UserData()
{
    std::map<std::string, std::string> data;
    SqliteStatement query = m_database.Prepare("SELECT key, value FROM user_data WHERE account_id = ?");
    query.Bind(1, m_id);
    while (query.Step())
        data[query.Text(0)] = query.Text(1);
    return data;
}

std::optional<std::string> BackendAccount::UserValue(std::string_view key)
{
    SqliteStatement query =
        m_database.Prepare("SELECT value FROM user_data WHERE account_id = ? AND key = ?");
    query.Bind(1, m_id).Bind(2, key);
    if (!query.Step())
        return std::nullopt;
    return query.Text(0);
}

void BackendAccount::SetUserValue(std::string_view key, std::string_view value)
{
    m_database
        .Prepare("INSERT INTO user_data (account_id, key, value) VALUES (?,?,?) "
                 "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value")
        .Bind(1, m_id)
        .Bind(2, key)
        .Bind(3, value)
        .Run();
}

std::vector<BackendAccount::Character> BackendAccount::Characters()
{
    std::vector<Character> characters;
    SqliteStatement query = m_database.Prepare(
        "SELECT character_id, character_type FROM characters WHERE account_id = ? ORDER BY rowid");
    query.Bind(1, m_id);
    while (query.Step())
        characters.push_back({query.Text(0), query.Text(1)});
    return characters;
}

std::optional<BackendAccount::Character> BackendAccount::FindCharacter(std::string_view characterId)
{
    SqliteStatement query = m_database.Prepare(
        "SELECT character_id, character_type FROM characters WHERE account_id = ? AND character_id = ?");
    query.Bind(1, m_id).Bind(2, characterId);
    if (!query.Step())
        return std::nullopt;
    return Character{query.Text(0), query.Text(1)};
}

std::optional<BackendAccount::Character> BackendAccount::FindCharacterByType(std::string_view heroId)
{
    SqliteStatement query = m_database.Prepare(
        "SELECT character_id, character_type FROM characters WHERE account_id = ? AND character_type = ?");
    query.Bind(1, m_id).Bind(2, heroId);
    if (!query.Step())
        return std::nullopt;
    return Character{query.Text(0), query.Text(1)};
}

std::map<std::string, std::string> BackendAccount::CharacterData(std::string_view characterId)
{
    std::map<std::string, std::string> data;
    SqliteStatement query =
        m_database.Prepare("SELECT key, value FROM character_data WHERE account_id = ? AND character_id = ?");
    query.Bind(1, m_id).Bind(2, characterId);
    while (query.Step())
        data[query.Text(0)] = query.Text(1);
    return data;
}

void BackendAccount::SetCharacterValue(std::string_view characterId, std::string_view key,
                                       std::string_view value)
{
    m_database
        .Prepare("INSERT INTO character_data (account_id, character_id, key, value) VALUES (?,?,?,?) "
                 "ON CONFLICT (account_id, character_id, key) DO UPDATE SET value = excluded.value")
        .Bind(1, m_id)
        .Bind(2, characterId)
        .Bind(3, key)
        .Bind(4, value)
        .Run();
}

std::optional<std::string> BackendAccount::WearerOf(std::string_view slotKey, std::string_view instanceId)
{
    SqliteStatement query = m_database.Prepare(
        "SELECT character_id FROM character_data WHERE account_id = ? AND key = ? AND value = ? LIMIT 1");
    query.Bind(1, m_id).Bind(2, slotKey).Bind(3, instanceId);
    if (!query.Step())
        return std::nullopt;
    return query.Text(0);
}

namespace
{

BackendAccount::Item ReadItem(const SqliteStatement& row)
{
    BackendAccount::Item item;
    item.instanceId = row.Text(0);
    item.itemId = row.Text(1);
    item.itemClass = row.Text(2);
    item.catalogVersion = row.Text(3);
    if (!row.IsNull(4))
        item.remainingUses = row.Int(4);
    Json custom = Json::parse(row.Text(5), nullptr, false);
    item.customData = custom.is_object() ? custom : Json::object();
    return item;
}

constexpr const char* kItemColumns =
    "SELECT instance_id, item_id, item_class, catalog_version, remaining_uses, custom_data FROM items ";

} // namespace

std::vector<BackendAccount::Item> BackendAccount::Items()
{
    std::vector<Item> items;
    SqliteStatement query =
        m_database.Prepare(std::string(kItemColumns) + "WHERE account_id = ? ORDER BY rowid");
    query.Bind(1, m_id);
    while (query.Step())
        items.push_back(ReadItem(query));
    return items;
}

std::optional<BackendAccount::Item> BackendAccount::FindItem(std::string_view instanceId)
{
    SqliteStatement query =
        m_database.Prepare(std::string(kItemColumns) + "WHERE account_id = ? AND instance_id = ?");
    query.Bind(1, m_id).Bind(2, instanceId);
    if (!query.Step())
        return std::nullopt;
    return ReadItem(query);
}

std::optional<BackendAccount::Item> BackendAccount::FindItemById(std::string_view catalogVersion,
                                                                 std::string_view itemId)
{
    SqliteStatement query = m_database.Prepare(std::string(kItemColumns) +
                                               "WHERE account_id = ? AND catalog_version = ? AND item_id = ? "
                                               "ORDER BY rowid LIMIT 1");
    query.Bind(1, m_id).Bind(2, catalogVersion).Bind(3, itemId);
    if (!query.Step())
        return std::nullopt;
    return ReadItem(query);
}

void BackendAccount::SetRemainingUses(std::string_view instanceId, std::int64_t uses)
{
    if (uses <= 0)
        m_database.Prepare("DELETE FROM items WHERE account_id = ? AND instance_id = ?")
            .Bind(1, m_id)
            .Bind(2, instanceId)
            .Run();
    else
        m_database.Prepare("UPDATE items SET remaining_uses = ? WHERE account_id = ? AND instance_id = ?")
            .Bind(1, uses)
            .Bind(2, m_id)
            .Bind(3, instanceId)
            .Run();
}

Json BackendAccount::ItemWire(const Item& item, std::optional<std::int64_t> usesIncrementedBy)
{
    Json wire = {{"ItemId", item.itemId},
                 {"ItemInstanceId", item.instanceId},
                 {"ItemClass", item.itemClass},
                 {"CatalogVersion", item.catalogVersion}};
    if (item.remainingUses)
        wire["RemainingUses"] = *item.remainingUses;
    if (usesIncrementedBy)
        wire["UsesIncrementedBy"] = *usesIncrementedBy;
    if (!item.customData.empty())
        wire["CustomData"] = item.customData;
    return wire;
}

std::string BackendAccount::NewInstanceId()
{
    return SecureRandomHex(8);
}

BackendAccount::Item BackendAccount::InsertItem(const CatalogEntry& entry, std::optional<std::int64_t> uses,
                                                Json customData)
{
    Item item{NewInstanceId(),      entry.itemId, entry.itemClass,
              entry.catalogVersion, uses,         std::move(customData)};
    m_database
        .Prepare("INSERT INTO items (account_id, instance_id, item_id, item_class, catalog_version, "
                 "remaining_uses, "
                 "custom_data) VALUES (?,?,?,?,?,?,?)")
        .Bind(1, m_id)
        .Bind(2, item.instanceId)
        .Bind(3, item.itemId)
        .Bind(4, item.itemClass)
        .Bind(5, item.catalogVersion)
        .Bind(6, item.remainingUses)
        .Bind(7, item.customData.dump())
        .Run();
    return item;
}

BackendAccount::Character BackendAccount::CreateCharacter(const CatalogEntry& hero)
{
    Character character{SecureRandomHex(8), hero.itemId};
    m_database.Prepare("INSERT INTO characters (account_id, character_id, character_type) VALUES (?,?,?)")
        .Bind(1, m_id)
        .Bind(2, character.characterId)
        .Bind(3, character.characterType)
        .Run();
    SetCharacterValue(character.characterId, "lvl", "1");
    SetCharacterValue(character.characterId, "ascensionLevel", "0");
    SetCharacterValue(character.characterId, "biographyRead", "0");
    for (const std::string& slot : SlotKeys())
        SetCharacterValue(character.characterId, slot, "");
    return character;
}

std::int64_t BackendAccount::GlobalLevelIndex()
{
    return RewardRules::GlobalLevelIndex(static_cast<int>(ParseInt(UserValue("currentWorld"))),
                                         static_cast<int>(ParseInt(UserValue("currentLevel"))));
}

void BackendAccount::GrantItem(const CatalogEntry& entry, std::int64_t count, Grants& grants)
{
    if (count < 1 || count > kMaxUses)
        BackendRefusal::ContentFault("a grant of " + entry.itemId + " has an invalid count");
    const bool isHero = BackendContent::IsHeroEntry(entry);
    if (entry.catalogVersion == "Characters" && !isHero &&
        (!entry.isStackable || entry.itemClass == "Monster"))
        BackendRefusal::ContentFault(entry.itemId + " (" + entry.itemClass + ") cannot be granted");
    if (isHero && !FindCharacterByType(entry.itemId))
    {
        const Character hero = CreateCharacter(entry);
        Json data = Json::object();
        for (const auto& [key, value] : CharacterData(hero.characterId))
            data[key] = value;
        grants.newCharacters.push_back(
            {{"CharacterId", hero.characterId}, {"CharacterType", hero.characterType}, {"Data", data}});
    }

    const std::int64_t perUnit = entry.usageCount ? std::max<std::int64_t>(1, *entry.usageCount) : 1;
    if (isHero || entry.isStackable)
    {
        // Stackable grants (hero tokens, packs) add uses to the one instance the account holds.
        const std::int64_t added = count * perUnit;
        if (added > kMaxUses)
            BackendRefusal::ContentFault("a grant of " + entry.itemId + " has too many uses");
        std::optional<Item> owned = FindItemById(entry.catalogVersion, entry.itemId);
        if (owned && owned->remainingUses)
        {
            if (*owned->remainingUses > kMaxUses - added)
                BackendRefusal::Refuse("too many " + entry.itemId + " owned");
            owned->remainingUses = *owned->remainingUses + added;
            SetRemainingUses(owned->instanceId, *owned->remainingUses);
            grants.items.push_back(ItemWire(*owned, added));
            return;
        }
        grants.items.push_back(ItemWire(InsertItem(entry, added, Json::object()), added));
        return;
    }
    if (entry.usageCount)
    {
        for (std::int64_t i = 0; i < count; ++i)
            grants.items.push_back(ItemWire(InsertItem(entry, perUnit, Json::object()), perUnit));
        return;
    }
    if (entry.itemClass == "Equipment")
    {
        // Each piece keeps its own level and experience.
        for (std::int64_t i = 0; i < count; ++i)
            grants.items.push_back(
                ItemWire(InsertItem(entry, std::nullopt, {{"level", "0"}, {"xp", "0"}}), 1));
        return;
    }
    // A durable item without uses (no ads, offer locks) is owned once.
    const std::optional<Item> owned = FindItemById(entry.catalogVersion, entry.itemId);
    grants.items.push_back(ItemWire(owned ? *owned : InsertItem(entry, std::nullopt, Json::object()), 1));
}

void BackendAccount::GrantOffer(std::string_view offer, Grants& grants,
                                std::optional<std::string_view> rarityWord)
{
    const std::string word(
        rarityWord ? *rarityWord : RewardRules::GetRewardRarityWord(static_cast<int>(GlobalLevelIndex())));
    const std::optional<RewardInfo> parsed = RewardRules::ParseOfferString(offer, nullptr, word);
    if (!parsed)
        BackendRefusal::ContentFault("the reward \"" + std::string(offer) + "\" is not an offer string");
    if (parsed->count == 0)
        return;
    const CatalogEntry* entry = FindInAnyCatalog(parsed->id);
    if (entry == nullptr)
        BackendRefusal::ContentFault("the reward " + parsed->id + " is in no catalog");
    GrantItem(*entry, parsed->count, grants);
}

void BackendAccount::GrantCurrency(std::string_view code, std::int64_t amount, Grants& grants)
{
    if (amount <= 0)
        return;
    AddBalance(code, amount);
    grants.currencies[std::string(code)] += amount;
}

const CatalogEntry* BackendAccount::FindInAnyCatalog(std::string_view id) const
{
    for (const std::string_view version : {"Characters", "Items", "InAppPurchases"})
        if (const CatalogEntry* entry = m_content.Find(version, id))
            return entry;
    return nullptr;
}

bool BackendAccount::DropHasRarity(const ServerRules::Drop& drop, RarityType rarity) const
{
    if (drop.reward.find(RewardRules::kRarityPlaceholder) != std::string::npos)
        return true;
    const std::optional<RewardInfo> parsed = RewardRules::ParseOfferString(drop.reward, nullptr, "");
    const CatalogEntry* entry = parsed ? FindInAnyCatalog(parsed->id) : nullptr;
    return entry != nullptr && PackOdds::RarityOfTags(entry->tags) == rarity;
}

void BackendAccount::GrantContainer(std::string_view containerId, const ServerRules::Container& container,
                                    Grants& grants)
{
    std::vector<std::int64_t> weights;
    for (const ServerRules::Drop& drop : container.drops)
        weights.push_back(drop.weight);
    const CatalogEntry* entry = FindInAnyCatalog(containerId);
    const std::optional<CatalogItem::Odds> odds =
        entry ? PackOdds::FromCustomData(entry->customData) : std::nullopt;
    for (std::int64_t card = 0; card < container.cards; ++card)
    {
        if (!odds)
        {
            GrantOffer(container.drops[ServerHelpers::WeightedIndex(m_random, weights)].reward, grants);
            continue;
        }
        // The rarity is drawn with the odds the pack shows; the drop weights only choose within it.
        const std::array<std::int64_t, PackOdds::kRarityCount> rarityWeights = PackOdds::Weights(*odds);
        const auto rarity = static_cast<RarityType>(ServerHelpers::WeightedIndex(
            m_random, std::vector<std::int64_t>(rarityWeights.begin(), rarityWeights.end())));
        std::vector<std::int64_t> ofRarity;
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < container.drops.size(); ++i)
        {
            ofRarity.push_back(DropHasRarity(container.drops[i], rarity) ? weights[i] : 0);
            sum += ofRarity.back();
        }
        const std::string_view word = CatalogNames::kRarities.Name(rarity);
        if (sum <= 0)
            BackendRefusal::ContentFault("the pack " + std::string(containerId) + " shows odds for " +
                                         std::string(word) + " but holds no such drop");
        GrantOffer(container.drops[ServerHelpers::WeightedIndex(m_random, ofRarity)].reward, grants, word);
    }
    for (const auto& [code, amount] : container.currencies)
        GrantCurrency(code, amount, grants);
}

} // namespace ostrel
