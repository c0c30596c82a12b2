// One player's account inside the current request's transaction: balances, user data, heroes
// (characters) with their data, item instances, and the grants every reward goes through.
// Rule breaks throw `BackendRefusal`; the request then rolls back and answers the refusal.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/rules/RarityType.h"
#include "services/backend/ABackendTransport.h"
#include "services/backend/BackendContent.h"
#include "services/backend/ServerHelpers.h"

namespace ostrel
{

class SqliteDatabase;

// Thrown inside a request to refuse it; nothing the request did is kept.
class BackendRefusal : public std::runtime_error
{
public:
    BackendRefusal(BackendError::Code code, const std::string& report)
        : std::runtime_error(report), m_code(code)
    {
    }
    BackendError::Code code() const { return m_code; }

    // The refusals every request shares: a rule of the game (balance, ownership, limit), a
    // malformed or out-of-range argument, and content the server cannot use (logged by the
    // service as its own fault, not the player's).
    [[noreturn]] static void Refuse(const std::string& report)
    {
        throw BackendRefusal(BackendError::Code::Refused, report);
    }
    [[noreturn]] static void Invalid(const std::string& report)
    {
        throw BackendRefusal(BackendError::Code::InvalidArgument, report);
    }
    [[noreturn]] static void ContentFault(const std::string& report)
    {
        throw BackendRefusal(BackendError::Code::Internal, report);
    }

private:
    BackendError::Code m_code;
};

class BackendAccount
{
public:
    // What one request granted, in the shapes the game reads.
    struct Grants
    {
        // Item instances, each with "UsesIncrementedBy".
        nlohmann::json items = nlohmann::json::array();
        // {"CharacterId", "CharacterType", "Data": key -> text} of heroes created by the grants.
        nlohmann::json newCharacters = nlohmann::json::array();
        // Currency code -> amount granted (not the balance).
        std::map<std::string, std::int64_t> currencies;
    };

    struct Character
    {
        std::string characterId;
        std::string characterType;
    };

    struct Item
    {
        std::string instanceId;
        std::string itemId;
        std::string itemClass;
        std::string catalogVersion;
        std::optional<std::int64_t> remainingUses;
        nlohmann::json customData = nlohmann::json::object();
    };

    // The four user-data keys the game may write; every other key is the server's.
    static bool IsClientWritableUserKey(std::string_view key);
    // The character-data keys the game may write: the six equipment slots and "biographyRead".
    static bool IsClientWritableCharacterKey(std::string_view key);
    // The six equipment slot keys, in the order of the item types Weapon (0) to Artifact (5).
    static const std::vector<std::string>& SlotKeys();

    // Every user-data key of a new account at `nowMs` with `starterHero` on the formation ("" for none);
    // array lengths follow the title data.
    static std::map<std::string, std::string>
    InitialUserData(const BackendContent& content, std::int64_t nowMs, std::string_view starterHero);
    // Clears the counters and claims of the periods that ended, and sizes the arrays to the title data.
    static void ApplyResets(std::map<std::string, std::string>& userData, const BackendContent& content,
                            const ServerHelpers::ResetsPassed& passed);

    // All references must outlive the account object; `nowMs` is the request's UTC time.
    BackendAccount(SqliteDatabase& database, const BackendContent& content, std::int64_t accountId,
                   std::int64_t nowMs, const RandomSource& random);

    std::int64_t Id() const { return m_id; }
    std::int64_t Now() const { return m_now; }
    const BackendContent& Content() const { return m_content; }
    const RandomSource& Random() const { return m_random; }
    // The connection inside the request's transaction, for server data kept beside the account's.
    SqliteDatabase& Database() const { return m_database; }

    // Makes a new account with the initial state of the server rules; returns its row id.
    static std::int64_t Create(SqliteDatabase& database, const BackendContent& content,
                               std::string_view customIdHash, std::int64_t nowMs, const RandomSource& random);
    // Applies the resets due since the account's last request, and fills any user-data key missing.
    void Refresh();

    std::string DisplayName();
    void SetDisplayName(std::string_view name);
    std::int64_t StoryRewardsPaid();
    void SetStoryRewardsPaid(std::int64_t count);

    std::map<std::string, std::int64_t> Balances();
    std::int64_t Balance(std::string_view code);
    // Adds `delta` (negative to spend); refuses a balance below 0 or above 2^31 - 1. Returns the new balance.
    std::int64_t AddBalance(std::string_view code, std::int64_t delta);

    std::map<std::string, std::string> UserData();
    std::optional<std::string> UserValue(std::string_view key);
    void SetUserValue(std::string_view key, std::string_view value);

    std::vector<Character> Characters();
    std::optional<Character> FindCharacter(std::string_view characterId);
    std::optional<Character> FindCharacterByType(std::string_view heroId);
    std::map<std::string, std::string> CharacterData(std::string_view characterId);
    void SetCharacterValue(std::string_view characterId, std::string_view key, std::string_view value);
    // The hero wearing `instanceId` in `slotKey`, if any.
    std::optional<std::string> WearerOf(std::string_view slotKey, std::string_view instanceId);

    std::vector<Item> Items();
    std::optional<Item> FindItem(std::string_view instanceId);
    // Sets the uses left; 0 or less removes the instance.
    void SetRemainingUses(std::string_view instanceId, std::int64_t uses);
    // The instance as the game reads it; "UsesIncrementedBy" only when given.
    static nlohmann::json ItemWire(const Item& item,
                                   std::optional<std::int64_t> usesIncrementedBy = std::nullopt);

    // The campaign position read from "currentWorld" and "currentLevel".
    std::int64_t GlobalLevelIndex();
    // Grants `count` units of a catalog item: a hero's tokens (creating the hero when new), one
    // instance an equipment unit, uses on a stackable item, a durable item once.
    void GrantItem(const CatalogEntry& entry, std::int64_t count, Grants& grants);
    // Grants an offer string "tag:id[:count]"; "%0" takes `rarityWord`, or when none is given the
    // rarity word of the campaign position. An id of the hero catalog is a hero, else an item of
    // "Items", else of "InAppPurchases".
    void GrantOffer(std::string_view offer, Grants& grants, std::optional<std::string_view> rarityWord = {});
    void GrantCurrency(std::string_view code, std::int64_t amount, Grants& grants);
    // Draws the container's cards and grants them with its currencies. When the container's
    // catalog entry states odds (see PackOdds), each card first draws its rarity with them, then
    // a drop of that rarity by weight ("%0" drops take the drawn rarity); a rarity with a chance
    // but no drop is a content fault. Without odds, drops are drawn by weight alone.
    void GrantContainer(std::string_view containerId, const ServerRules::Container& container,
                        Grants& grants);

private:
    // The entry of `id` in the hero catalog, else "Items", else "InAppPurchases"; nothing when none.
    const CatalogEntry* FindInAnyCatalog(std::string_view id) const;
    // True when a drop can give a card of `rarity`: a "%0" drop always, another when its item's
    // catalog tags name that rarity.
    bool DropHasRarity(const ServerRules::Drop& drop, RarityType rarity) const;
    std::string NewInstanceId();
    Item InsertItem(const CatalogEntry& entry, std::optional<std::int64_t> uses, nlohmann::json customData);
    std::optional<Item> FindItemById(std::string_view catalogVersion, std::string_view itemId);
    Character CreateCharacter(const CatalogEntry& hero);

    SqliteDatabase& m_database;
    const BackendContent& m_content;
    std::int64_t m_id;
    std::int64_t m_now;
    const RandomSource& m_random;
};

} // namespace ostrel
