// The game's copy of the player's backend account: owned heroes and their equipment, the three
// inventories, currency balances and every user-data value (campaign progress, quest and shop
// counters, offline-earning stock, the formation). Filled only from the backend client's answers;
// screens read it and redraw from it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/Singleton.h"
#include "progression/CatalogManager.h"
#include "progression/ItemInstance.h"
#include "progression/OrderedMap.h"
#include "progression/rules/OstrelHelper.h"

namespace ostrel
{

// One owned hero.
struct PlayerCharacter
{
    std::string id;
    std::string backendID;
    int level = 0;
    int ascensionLevel = 0;
    bool biographyRead = false;
    // Item instance ids of the worn equipment; empty for a free slot.
    std::string weaponItemID;
    std::string headItemID;
    std::string chestItemID;
    std::string feetItemID;
    std::string ringItemID;
    std::string artifactItemID;
};

// One owned item instance.
struct PlayerItem
{
    std::string id;
    std::string backendID;
    // Hero id of the wearer; empty when not worn.
    std::string equipedCharacterID;
    int level = 0;
    int xp = 0;
    int uses = 0;
};

// An entry of the sorted hero lists.
struct CharacterData
{
    std::string id;
    int level = 0;
    OstrelHelper::RarityInfo rarityInfo;
};

struct QuestCounter
{
    int daily = 0;
    int weekly = 0;
    int monthly = 0;
    int total = 0;
};

struct ShopRVCounter
{
    // Videos watched towards the next claim.
    int rvCount = 0;
    // Claims today.
    int claimCount = 0;
};

class PlayerProfileManager : public Singleton<PlayerProfileManager>
{
public:
    // Maps keep arrival order: screens list heroes and items in the order the account holds them.
    template <typename T>
    using OrderedMap = ostrel::OrderedMap<std::string, T>;
    using EquipmentPairs = std::vector<std::pair<CatalogItem::Type, std::string>>;

    static constexpr int kCampaignGridSize = 15;
    // Hero tokens are not counted; the vault compares the total with its limit.
    static constexpr int kItemCountAllowance = 24;
    // Character-data keys of the six equipment slots, in slot order (Weapon to Artifact).
    static constexpr const char* kSlotKeys[6] = {"weaponItemID", "headItemID", "chestItemID",
                                                 "feetItemID",   "ringItemID", "artifactItemID"};

    int avatarID = 0;
    int tutoStepIndex = 0;
    std::string displayName = "Player";
    bool starterPackPromoShown = false;
    std::uint64_t lastPromoShownTime = 0; // UTC milliseconds
    // 0-based world and level (0 to 4) within the world.
    int currentWorld = 0;
    int currentLevel = 0;
    int playerLevel = 0;
    std::uint64_t lastLvlUpTime = 0;          // UTC milliseconds
    std::uint64_t earningGetTime = 0;         // UTC milliseconds
    std::uint64_t lastHeroesPackOpenTime = 0; // UTC milliseconds
    std::uint64_t lastItemPackOpenTime = 0;   // UTC milliseconds
    double stockedHC = 0.0;
    double stockedHE = 0.0;
    double stockedSC = 0.0;
    double stockedXP = 0.0;
    // One per quest type.
    std::vector<QuestCounter> questCounters;
    // One per "dailyRVRewards" card, and one per "dailyCharacterSelection" card.
    std::vector<ShopRVCounter> shopRVCounters;
    std::vector<ShopRVCounter> shopCharacterRVCounters;
    std::vector<bool> dailyQuestClaims;
    std::vector<bool> weeklyQuestClaims;
    std::vector<bool> monthlyQuestClaims;
    std::vector<bool> totalQuestClaims;
    std::vector<bool> shopFreeClaims;
    int dailyQuestRewardClaimed = 0;
    int weeklyQuestRewardClaimed = 0;
    int monthlyQuestRewardClaimed = 0;
    // Entry i: hero id on ally spot i, "" for a free spot.
    std::vector<std::string> campaignGrid;
    std::vector<std::string> pvpGrid;
    std::vector<int> shopInappCounters;

    std::vector<CharacterData> sortedUnlockedCharacterList;
    std::vector<CharacterData> sortedLockedCharacterList;
    // Backend character id -> hero, and hero id -> backend character id.
    OrderedMap<PlayerCharacter> characters;
    OrderedMap<std::string> charactersNameToBackendID;
    // Item instance id -> item: containers, store and lock items; hero tokens; equipment.
    OrderedMap<PlayerItem> inventory;
    OrderedMap<PlayerItem> characterTokenInventory;
    OrderedMap<PlayerItem> equipmentInventory;
    OrderedMap<int> currencies;

    Event<> onExpUpdated;
    Event<> onCharacterListUpdated;
    Event<> onItemListUpdated;
    // (old balance, new balance) of "SC", "HC" and "HE".
    Event<int, int> onSoftCurrencyUpdate;
    Event<int, int> onHardCurrencyUpdate;
    Event<int, int> onHeroEssenceCurrencyUpdate;

    int Experience() const { return m_experience; }
    void SetExperience(int experience);

    // Handlers of the backend client's events. A malformed value is refused with a log line and
    // its field keeps the value it had.
    void AddCharacter(const std::string& characterId, const UserDataMap& data);
    void AddItem(const ItemInstance& instance);
    void ReduceItemUses(const std::string& instanceId);
    void RemoveItem(const std::string& instanceId);
    void UpdateCurrency(const std::string& code, int balance);
    void IncreaseCurrency(const std::string& code, std::uint32_t amount);
    void DecreaseCurrency(const std::string& code, std::uint32_t amount);
    void UpdateUserData(const UserDataMap& data);
    void UpdateUserDisplayName(const std::string& name);

    // The owned hero of a hero id, or null. Valid until the heroes change.
    const PlayerCharacter* GetCharacterData(std::string_view heroId) const;
    // Backend character id of an owned hero; nothing when it is not owned.
    [[nodiscard]] std::optional<std::string> GetBackendID(std::string_view heroId) const;
    int TotalItemCount() const;
    // The first instance (map order) of the inventory that (catalog, item class) routes to whose
    // catalog id is `name`, or null. Valid until that inventory changes.
    const PlayerItem* GetItemByName(std::string_view catalog, std::string_view itemClass,
                                    std::string_view name) const;
    // Catalog ids (one per instance, map order) of that inventory containing `text`.
    std::vector<std::string> FindItemContaining(std::string_view catalog, std::string_view itemClass,
                                                std::string_view text) const;
    // Sum of the worn items' stats at their levels, leaving out the slot of `type` (Key or None
    // leave out nothing). Items missing from the equipment inventory or the catalog add nothing.
    CatalogItem GetCompiledItemForCharacter(const PlayerCharacter& character, CatalogItem::Type type) const;
    int GetCompiledItemPowerForCharacter(const PlayerCharacter& character) const;

    // The character-data write of an equipment change: each slot's key once (the last pair of a
    // slot wins); a type outside the six slots gives the key "".
    static UserDataMap BuildEquipmentData(const EquipmentPairs& pairs);
    // All six slot keys with "".
    static UserDataMap BuildRemoveEquipmentsData();
    // "campaignGrid" as the backend keeps it: a JSON array of 15 texts, missing spots "".
    static std::string CampaignGridToJson(const std::vector<std::string>& grid);

    // Rebuilds the sorted hero lists from the hero catalog and raises `onCharacterListUpdated`.
    void UpdateCharacterLists();
    void UpdateItemList() { onItemListUpdated.Invoke(); }
    // Empties heroes, inventories, currencies and the sorted lists before another account loads;
    // user-data values stay until new ones arrive.
    void ResetPlayerProfile();

private:
    OrderedMap<PlayerItem>& InventoryFor(std::string_view catalog, std::string_view itemClass);
    const OrderedMap<PlayerItem>& InventoryFor(std::string_view catalog, std::string_view itemClass) const;
    void UpdateSlot(PlayerCharacter& character, std::string PlayerCharacter::*slot,
                    const std::string& instanceId);
    void SetBalance(const std::string& code, int balance);
    bool ApplyUserValue(const std::string& key, const std::string& value);

    int m_experience = 0;
};

} // namespace ostrel
