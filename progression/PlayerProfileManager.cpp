#include "progression/PlayerProfileManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/JsonValue.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

// Whole decimal texts only: "12", "-3"; no spaces, signs on unsigned values or trailing text.
template <typename T>
std::optional<T> ParseDecimal(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Decimal numbers as the "en-GB" culture writes them: '.' separates the fraction.
std::optional<double> ParseStock(std::string_view text)
{
    const auto value = ParseDecimal<double>(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseFlag(std::string_view text)
{
    auto equals = [text](std::string_view word)
    {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equals("true"))
        return true;
    if (equals("false"))
        return false;
    return std::nullopt;
}

std::optional<Json> ParseArray(const std::string& text)
{
    auto json = JsonText::Parse(text);
    if (!json || !json->is_array())
        return std::nullopt;
    return json;
}

std::optional<int> IntOf(const Json& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// Members that are absent count as 0; a present member that is not a whole number refuses all.
std::optional<int> MemberInt(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return 0;
    return IntOf(*found);
}

std::optional<std::vector<QuestCounter>> ParseQuestCounters(const std::string& text)
{
    const auto array = ParseArray(text);
    if (!array)
        return std::nullopt;
    std::vector<QuestCounter> counters;
    for (const Json& entry : *array)
    {
        if (!entry.is_object())
            return std::nullopt;
        const auto daily = MemberInt(entry, "daily");
        const auto weekly = MemberInt(entry, "weekly");
        const auto monthly = MemberInt(entry, "monthly");
        const auto total = MemberInt(entry, "total");
        if (!daily || !weekly || !monthly || !total)
            return std::nullopt;
        counters.push_back({*daily, *weekly, *monthly, *total});
    }
    return counters;
}

std::optional<std::vector<ShopRVCounter>> ParseShopCounters(const std::string& text)
{
    const auto array = ParseArray(text);
    if (!array)
        return std::nullopt;
    std::vector<ShopRVCounter> counters;
    for (const Json& entry : *array)
    {
        if (!entry.is_object())
            return std::nullopt;
        const auto rvCount = MemberInt(entry, "rvCount");
        const auto claimCount = MemberInt(entry, "claimCount");
        if (!rvCount || !claimCount)
            return std::nullopt;
        counters.push_back({*rvCount, *claimCount});
    }
    return counters;
}

// A JSON array of texts, flags or whole numbers within int, all of the one kind.
template <typename T>
std::optional<std::vector<T>> ParseList(const std::string& text)
{
    const auto array = ParseArray(text);
    std::vector<T> list;
    if (!array || !JsonValue::Get(*array, list))
        return std::nullopt;
    return list;
}

// Quest-claim arrays shorter than the catalog's quest list of their tab are read as unclaimed.
void PadClaims(std::vector<bool>& claims, std::size_t questCount)
{
    if (claims.size() < questCount)
        claims.resize(questCount, false);
}

// A user-data text as the value of a profile field of type T, or nothing when it does not read.
template <typename T>
std::optional<T> ParseUserText(const std::string& text)
{
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::uint64_t>)
        return ParseDecimal<T>(text);
    else if constexpr (std::is_same_v<T, double>)
        return ParseStock(text);
    else if constexpr (std::is_same_v<T, bool>)
        return ParseFlag(text);
    else if constexpr (std::is_same_v<T, std::vector<QuestCounter>>)
        return ParseQuestCounters(text);
    else if constexpr (std::is_same_v<T, std::vector<ShopRVCounter>>)
        return ParseShopCounters(text);
    else
        return ParseList<typename T::value_type>(text);
}

using SlotField = std::string PlayerCharacter::*;
constexpr SlotField kSlotFields[6] = {&PlayerCharacter::weaponItemID, &PlayerCharacter::headItemID,
                                      &PlayerCharacter::chestItemID,  &PlayerCharacter::feetItemID,
                                      &PlayerCharacter::ringItemID,   &PlayerCharacter::artifactItemID};

void RefuseValue(std::string_view where, const std::string& key, const std::string& value)
{
    Log::Warning(std::string("[A] PlayerProfile: refused ") + std::string(where) + " \"" + key + "\" = \"" +
                 value + "\"; the field keeps its value");
}

} // namespace

void PlayerProfileManager::SetExperience(int experience)
{
    m_experience = experience;
    onExpUpdated.Invoke();
}

void PlayerProfileManager::AddCharacter(const std::string& characterId, const UserDataMap& data)
{
    auto found = characters.find(characterId);
    if (found == characters.end())
    {
        PlayerCharacter created;
        created.backendID = characterId;
        found = characters.emplace(characterId, std::move(created)).first;
    }
    PlayerCharacter& character = found->second;
    const auto value = [&data](const char* key) -> const std::string*
    {
        const auto entry = data.find(key);
        return entry == data.end() ? nullptr : &entry->second.Value;
    };
    const auto applyInt = [&](const char* key, int& field)
    {
        if (const std::string* text = value(key))
        {
            if (const auto parsed = ParseDecimal<int>(*text))
                field = *parsed;
            else
                RefuseValue("character data", key, *text);
        }
    };
    applyInt("lvl", character.level);
    applyInt("ascensionLevel", character.ascensionLevel);
    if (const std::string* type = value("characterType"))
    {
        character.id = *type;
        charactersNameToBackendID[*type] = characterId;
    }
    if (const std::string* read = value("biographyRead"))
    {
        if (const auto parsed = ParseDecimal<int>(*read))
            character.biographyRead = *parsed > 0;
        else
            RefuseValue("character data", "biographyRead", *read);
    }
    for (std::size_t slot = 0; slot < 6; ++slot)
        if (const std::string* instanceId = value(kSlotKeys[slot]))
            UpdateSlot(character, kSlotFields[slot], *instanceId);
}

void PlayerProfileManager::UpdateSlot(PlayerCharacter& character, std::string PlayerCharacter::*slot,
                                      const std::string& instanceId)
{
    std::string& held = character.*slot;
    if (!held.empty())
        if (const auto worn = equipmentInventory.find(held); worn != equipmentInventory.end())
            worn->second.equipedCharacterID.clear();
    held = instanceId;
    if (!instanceId.empty())
        if (const auto worn = equipmentInventory.find(instanceId); worn != equipmentInventory.end())
            worn->second.equipedCharacterID = character.id;
}

PlayerProfileManager::OrderedMap<PlayerItem>& PlayerProfileManager::InventoryFor(std::string_view catalog,
                                                                                 std::string_view itemClass)
{
    if (catalog == "Characters" && itemClass == "Character")
        return characterTokenInventory;
    if (catalog == "Items" && itemClass == "Equipment")
        return equipmentInventory;
    return inventory;
}

const PlayerProfileManager::OrderedMap<PlayerItem>&
PlayerProfileManager::InventoryFor(std::string_view catalog, std::string_view itemClass) const
{
    return const_cast<PlayerProfileManager*>(this)->InventoryFor(catalog, itemClass);
}

void PlayerProfileManager::AddItem(const ItemInstance& instance)
{
    OrderedMap<PlayerItem>& items = InventoryFor(instance.CatalogVersion, instance.ItemClass);
    if (instance.RemainingUses && *instance.RemainingUses <= 0)
    {
        items.erase(instance.ItemInstanceId);
        return;
    }
    auto found = items.find(instance.ItemInstanceId);
    if (found == items.end())
    {
        PlayerItem created;
        created.id = instance.ItemId;
        created.backendID = instance.ItemInstanceId;
        found = items.emplace(instance.ItemInstanceId, std::move(created)).first;
    }
    PlayerItem& item = found->second;
    if (instance.RemainingUses)
        item.uses = *instance.RemainingUses;
    for (const auto& [key, field] :
         {std::pair{"level", &PlayerItem::level}, std::pair{"xp", &PlayerItem::xp}})
    {
        const auto custom = instance.CustomData.find(key);
        if (custom == instance.CustomData.end())
            continue;
        if (const auto parsed = ParseDecimal<int>(custom->second))
            item.*field = *parsed;
        else
            RefuseValue("item custom data", key, custom->second);
    }
}

void PlayerProfileManager::ReduceItemUses(const std::string& instanceId)
{
    const auto found = inventory.find(instanceId);
    if (found == inventory.end())
    {
        Log::Warning("[A] PlayerProfile: no container instance to spend a use of");
        return;
    }
    if (--found->second.uses <= 0)
        inventory.erase(found);
}

void PlayerProfileManager::RemoveItem(const std::string& instanceId)
{
    equipmentInventory.erase(instanceId);
}

void PlayerProfileManager::SetBalance(const std::string& code, int balance)
{
    const auto found = currencies.find(code);
    const int old = found == currencies.end() ? 0 : found->second;
    currencies[code] = balance;
    if (code == "SC")
        onSoftCurrencyUpdate.Invoke(old, balance);
    else if (code == "HC")
        onHardCurrencyUpdate.Invoke(old, balance);
    else if (code == "HE")
        onHeroEssenceCurrencyUpdate.Invoke(old, balance);
}

void PlayerProfileManager::UpdateCurrency(const std::string& code, int balance)
{
    SetBalance(code, balance);
}

// Balances saturate at the int range: an amount never wraps a balance round.
void PlayerProfileManager::IncreaseCurrency(const std::string& code, std::uint32_t amount)
{
    const auto found = currencies.find(code);
    const std::int64_t old = found == currencies.end() ? 0 : found->second;
    SetBalance(code, static_cast<int>(std::min<std::int64_t>(old + amount, std::numeric_limits<int>::max())));
}

void PlayerProfileManager::DecreaseCurrency(const std::string& code, std::uint32_t amount)
{
    const auto found = currencies.find(code);
    const std::int64_t old = found == currencies.end() ? 0 : found->second;
    SetBalance(code, static_cast<int>(std::max<std::int64_t>(old - amount, std::numeric_limits<int>::min())));
}

void PlayerProfileManager::UpdateUserData(const UserDataMap& data)
{
    for (const auto& [key, record] : data)
        if (!ApplyUserValue(key, record.Value))
            RefuseValue("user data", key, record.Value);
}

bool PlayerProfileManager::ApplyUserValue(const std::string& key, const std::string& value)
{
    using P = PlayerProfileManager;
    // One user-data key and the profile field its text fills; a quest-claim list is padded to the
    // catalog's quest list of its tab.
    struct UserField
    {
        std::string_view key;
        std::variant<int P::*, std::uint64_t P::*, double P::*, bool P::*, std::vector<QuestCounter> P::*,
                     std::vector<ShopRVCounter> P::*, std::vector<bool> P::*, std::vector<int> P::*,
                     std::vector<std::string> P::*>
            member;
        std::vector<QuestReward> CatalogData::*quests = nullptr;
    };
    static const UserField kFields[] = {
        {"avatarID", &P::avatarID},
        {"tutoStepIndex", &P::tutoStepIndex},
        {"currentWorld", &P::currentWorld},
        {"currentLevel", &P::currentLevel},
        {"playerLevel", &P::playerLevel},
        {"dailyQuestRewardClaimed", &P::dailyQuestRewardClaimed},
        {"weeklyQuestRewardClaimed", &P::weeklyQuestRewardClaimed},
        {"monthlyQuestRewardClaimed", &P::monthlyQuestRewardClaimed},
        {"starterPackPromoShown", &P::starterPackPromoShown},
        {"lastPromoShownTime", &P::lastPromoShownTime},
        {"lastLvlUpTime", &P::lastLvlUpTime},
        {"earningGetTime", &P::earningGetTime},
        {"lastHeroesPackOpenTime", &P::lastHeroesPackOpenTime},
        {"lastItemPackOpenTime", &P::lastItemPackOpenTime},
        {"stockedHC", &P::stockedHC},
        {"stockedHE", &P::stockedHE},
        {"stockedSC", &P::stockedSC},
        {"stockedXP", &P::stockedXP},
        {"questCounters", &P::questCounters},
        {"shopRVCounters", &P::shopRVCounters},
        {"shopCharacterRVCounters", &P::shopCharacterRVCounters},
        {"shopFreeClaims", &P::shopFreeClaims},
        {"shopInappCounters", &P::shopInappCounters},
        {"dailyQuestClaims", &P::dailyQuestClaims, &CatalogData::dailyQuestRewards},
        {"weeklyQuestClaims", &P::weeklyQuestClaims, &CatalogData::weeklyQuestRewards},
        {"monthlyQuestClaims", &P::monthlyQuestClaims, &CatalogData::monthlyQuestRewards},
        {"campaignGrid", &P::campaignGrid},
        {"pvpGrid", &P::pvpGrid},
    };

    if (key == "experience")
    {
        const auto parsed = ParseDecimal<int>(value);
        if (parsed)
            SetExperience(*parsed);
        return parsed.has_value();
    }
    const auto field = std::find_if(std::begin(kFields), std::end(kFields),
                                    [&](const UserField& row) { return row.key == key; });
    // Keys the game does not read (other screens' own data) are kept by the backend only.
    if (field == std::end(kFields))
        return true;
    return std::visit(
        [&](auto member)
        {
            auto& out = this->*member;
            auto parsed = ParseUserText<std::decay_t<decltype(out)>>(value);
            if (!parsed)
                return false;
            out = std::move(*parsed);
            if constexpr (std::is_same_v<std::decay_t<decltype(out)>, std::vector<bool>>)
            {
                const CatalogManager* catalog = CatalogManager::Instance();
                if (field->quests)
                    PadClaims(out, catalog ? (catalog->*(field->quests)).size() : 0);
            }
            return true;
        },
        field->member);
}

void PlayerProfileManager::UpdateUserDisplayName(const std::string& name)
{
    displayName = name;
}

const PlayerCharacter* PlayerProfileManager::GetCharacterData(std::string_view heroId) const
{
    const auto backendId = charactersNameToBackendID.find(std::string(heroId));
    if (backendId == charactersNameToBackendID.end())
        return nullptr;
    const auto found = characters.find(backendId->second);
    return found == characters.end() ? nullptr : &found->second;
}

std::optional<std::string> PlayerProfileManager::GetBackendID(std::string_view heroId) const
{
    const auto backendId = charactersNameToBackendID.find(std::string(heroId));
    if (backendId == charactersNameToBackendID.end())
        return std::nullopt;
    return backendId->second;
}

int PlayerProfileManager::TotalItemCount() const
{
    return static_cast<int>(equipmentInventory.size() + inventory.size()) + kItemCountAllowance;
}

const PlayerItem* PlayerProfileManager::GetItemByName(std::string_view catalog, std::string_view itemClass,
                                                      std::string_view name) const
{
    for (const auto& [instanceId, item] : InventoryFor(catalog, itemClass))
        if (item.id == name)
            return &item;
    return nullptr;
}

std::vector<std::string> PlayerProfileManager::FindItemContaining(std::string_view catalog,
                                                                  std::string_view itemClass,
                                                                  std::string_view text) const
{
    std::vector<std::string> found;
    for (const auto& [instanceId, item] : InventoryFor(catalog, itemClass))
        if (item.id.find(text) != std::string::npos)
            found.push_back(item.id);
    return found;
}

CatalogItem PlayerProfileManager::GetCompiledItemForCharacter(const PlayerCharacter& character,
                                                              CatalogItem::Type type) const
{
    using Type = CatalogItem::Type;
    CatalogItem compiled;
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        return compiled;
    const std::pair<Type, const std::string*> slots[] = {
        {Type::Weapon, &character.weaponItemID},     {Type::Head, &character.headItemID},
        {Type::Feet, &character.feetItemID},         {Type::Body, &character.chestItemID},
        {Type::Artifact, &character.artifactItemID}, {Type::Ring, &character.ringItemID}};
    for (const auto& [slotType, instanceId] : slots)
    {
        if (slotType == type || instanceId->empty())
            continue;
        const auto worn = equipmentInventory.find(*instanceId);
        if (worn == equipmentInventory.end())
            continue;
        const auto item = catalog->itemCatalog.find(worn->second.id);
        if (item != catalog->itemCatalog.end())
            compiled += item->second * worn->second.level;
    }
    return compiled;
}

int PlayerProfileManager::GetCompiledItemPowerForCharacter(const PlayerCharacter& character) const
{
    const CatalogManager* catalog = CatalogManager::Instance();
    if (catalog == nullptr)
        return 0;
    std::int64_t power = 0;
    for (const SlotField field : kSlotFields)
    {
        const std::string& instanceId = character.*field;
        if (instanceId.empty())
            continue;
        const auto worn = equipmentInventory.find(instanceId);
        if (worn == equipmentInventory.end())
            continue;
        const auto item = catalog->itemCatalog.find(worn->second.id);
        if (item != catalog->itemCatalog.end())
            power += OstrelHelper::GetCompiledItemPower(item->second, worn->second.level);
    }
    return static_cast<int>(
        std::clamp<std::int64_t>(power, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

UserDataMap PlayerProfileManager::BuildEquipmentData(const EquipmentPairs& pairs)
{
    UserDataMap data;
    for (const auto& [type, instanceId] : pairs)
    {
        const int slot = static_cast<int>(type);
        const std::string key = slot >= 0 && slot < 6 ? kSlotKeys[slot] : "";
        data[key] = UserDataRecord{instanceId};
    }
    return data;
}

UserDataMap PlayerProfileManager::BuildRemoveEquipmentsData()
{
    UserDataMap data;
    for (const char* key : kSlotKeys)
        data[key] = UserDataRecord{""};
    return data;
}

std::string PlayerProfileManager::CampaignGridToJson(const std::vector<std::string>& grid)
{
    Json array = Json::array();
    for (int spot = 0; spot < kCampaignGridSize; ++spot)
        array.push_back(static_cast<std::size_t>(spot) < grid.size() ? grid[static_cast<std::size_t>(spot)]
                                                                     : "");
    return array.dump();
}

void PlayerProfileManager::UpdateCharacterLists()
{
    sortedUnlockedCharacterList.clear();
    sortedLockedCharacterList.clear();
    if (const CatalogManager* catalog = CatalogManager::Instance())
        for (const auto& [heroId, hero] : catalog->characterCatalog)
        {
            const PlayerCharacter* owned = GetCharacterData(heroId);
            const int ascension = owned ? owned->ascensionLevel : 0;
            CharacterData entry{heroId, owned ? owned->level : 0,
                                OstrelHelper::GetRarityInfo(hero.rarity, ascension, false)};
            (owned ? sortedUnlockedCharacterList : sortedLockedCharacterList).push_back(std::move(entry));
        }
    std::stable_sort(sortedUnlockedCharacterList.begin(), sortedUnlockedCharacterList.end(),
                     [](const CharacterData& a, const CharacterData& b)
                     {
                         if (a.level != b.level)
                             return a.level > b.level;
                         return a.rarityInfo.GetVirtualRarity() > b.rarityInfo.GetVirtualRarity();
                     });
    std::stable_sort(sortedLockedCharacterList.begin(), sortedLockedCharacterList.end(),
                     [](const CharacterData& a, const CharacterData& b)
                     { return a.rarityInfo.GetVirtualRarity() < b.rarityInfo.GetVirtualRarity(); });
    onCharacterListUpdated.Invoke();
}

void PlayerProfileManager::ResetPlayerProfile()
{
    characters.clear();
    charactersNameToBackendID.clear();
    inventory.clear();
    characterTokenInventory.clear();
    equipmentInventory.clear();
    currencies.clear();
    sortedUnlockedCharacterList.clear();
    sortedLockedCharacterList.clear();
}

} // namespace ostrel
