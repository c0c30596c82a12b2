#include <algorithm>
#include <set>

#include "engine/json/JsonText.h"
#include "progression/rules/CatalogNames.h"
#include "services/backend/ArgumentReader.h"
#include "services/backend/BackendService.h"
#include "services/backend/PlainRequests.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::size_t kMaxUserValueBytes = 4096;

bool IsDecimal(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBoolText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true" || text == "false";
}

bool IsUint64Text(const std::string& text)
{
    if (!IsDecimal(text, 20))
        return false;
    return text.size() < 20 || text <= "18446744073709551615";
}

std::string ItemTypeTag(const CatalogEntry& entry)
{
    static const std::set<std::string> kTypes = {"Weapon", "Head",     "Body", "Feet",
                                                 "Ring",   "Artifact", "Key",  "None"};
    // An unknown or missing type tag reads as Weapon, as the game's catalog reader does.
    return entry.tags.size() > 1 && kTypes.contains(entry.tags[1]) ? entry.tags[1] : "Weapon";
}

// A class tag ("All" or a class name); a missing or unknown one reads as Warrior, as the game's
// catalog reader does.
std::string ClassTag(const std::vector<std::string>& tags, std::size_t index)
{
    if (tags.size() > index && (tags[index] == "All" || CatalogNames::Class(tags[index])))
        return tags[index];
    return "Warrior";
}

Json UpdateUserData(BackendRequestContext& context)
{
    const ArgumentReader args(context.argument, {"Data"});
    const Json& data = args.TextMap("Data", kMaxUserValueBytes);
    BackendAccount& account = context.account;
    for (const auto& [key, valueJson] : data.items())
    {
        const std::string value = valueJson.get<std::string>();
        const std::string shownKey = ArgumentReader::PrintableKey(key);
        if (!BackendAccount::IsClientWritableUserKey(key))
            BackendRefusal::Refuse("the key \"" + shownKey + "\" is not writable");
        if (key == "tutoStepIndex" && !IsDecimal(value, 6))
            BackendRefusal::Invalid("\"tutoStepIndex\" must be a whole number from 0 to 999999");
        if (key == "lastPromoShownTime" && !IsUint64Text(value))
            BackendRefusal::Invalid("\"lastPromoShownTime\" must be a time in milliseconds");
        if (key == "starterPackPromoShown" && !IsBoolText(value))
            BackendRefusal::Invalid("\"starterPackPromoShown\" must be True or False");
        if (key == "campaignGrid")
        {
            const Json grid = JsonText::Parse<Json>(value).value_or(Json());
            if (!grid.is_array() || grid.size() != 15)
                BackendRefusal::Invalid("\"campaignGrid\" must be a list of 15 spots");
            std::set<std::string> placed;
            for (const Json& spot : grid)
            {
                if (!spot.is_string())
                    BackendRefusal::Invalid("\"campaignGrid\" spots must be hero ids or \"\"");
                const std::string hero = spot.get<std::string>();
                if (hero.empty())
                    continue;
                if (!IsPlainId(hero) || !account.FindCharacterByType(hero))
                    BackendRefusal::Refuse("\"campaignGrid\" holds a hero this account does not own");
                if (!placed.insert(hero).second)
                    BackendRefusal::Refuse("\"campaignGrid\" holds a hero twice");
            }
        }
    }
    for (const auto& [key, value] : data.items())
        account.SetUserValue(key, value.get<std::string>());
    return {{"Request", {{"Data", data}}}};
}

Json UpdateCharacterData(BackendRequestContext& context)
{
    const BackendContent& content = context.account.Content();
    const ArgumentReader args(context.argument, {"CharacterId", "Data"});
    const std::string characterId = args.Id("CharacterId");
    const Json& data = args.TextMap("Data", kMaxUserValueBytes);
    BackendAccount& account = context.account;
    const std::optional<BackendAccount::Character> character = account.FindCharacter(characterId);
    if (!character)
        BackendRefusal::Refuse("the character is not owned by this account");
    const CatalogEntry* hero = content.Find("Characters", character->characterType);
    const std::string heroClass = hero != nullptr ? ClassTag(hero->tags, 0) : "Warrior";
    static const char* kSlotTypes[] = {"Weapon", "Head", "Body", "Feet", "Ring", "Artifact"};

    for (const auto& [key, valueJson] : data.items())
    {
        const std::string value = valueJson.get<std::string>();
        if (!BackendAccount::IsClientWritableCharacterKey(key))
            BackendRefusal::Refuse("the character key \"" + ArgumentReader::PrintableKey(key) +
                                   "\" is not writable");
        if (key == "biographyRead")
        {
            if (!IsDecimal(value, 6))
                BackendRefusal::Invalid("\"biographyRead\" must be a whole number from 0 to 999999");
            continue;
        }
        if (value.empty())
            continue;
        const auto& slots = BackendAccount::SlotKeys();
        const std::size_t slot =
            static_cast<std::size_t>(std::find(slots.begin(), slots.end(), key) - slots.begin());
        if (!IsPlainId(value))
            BackendRefusal::Invalid("\"" + key + "\" must be an item instance id or \"\"");
        const std::optional<BackendAccount::Item> item = account.FindItem(value);
        const CatalogEntry* entry = item ? content.Find(item->catalogVersion, item->itemId) : nullptr;
        if (!item || item->catalogVersion != "Items" || item->itemClass != "Equipment" || entry == nullptr)
            BackendRefusal::Refuse("\"" + key + "\" names no equipment this account owns");
        if (ItemTypeTag(*entry) != kSlotTypes[slot])
            BackendRefusal::Refuse("the item does not fit the slot \"" + key + "\"");
        const std::string itemClass = ClassTag(entry->tags, 2);
        if (itemClass != "All" && itemClass != heroClass)
            BackendRefusal::Refuse("the item does not fit this hero's class");
        const std::optional<std::string> wearer = account.WearerOf(key, value);
        if (wearer && *wearer != characterId)
            BackendRefusal::Refuse("the item is worn by another hero");
    }
    for (const auto& [key, value] : data.items())
        account.SetCharacterValue(characterId, key, value.get<std::string>());
    return {{"Request", {{"CharacterId", characterId}, {"Data", data}}}};
}

Json UpdateDisplayName(BackendRequestContext& context)
{
    const ArgumentReader args(context.argument, {"DisplayName"});
    const std::string name = args.Text("DisplayName", 24 * 4);
    const std::size_t length = *ServerHelpers::CleanTextLength(name);
    if (length < 3 || length > 24)
        BackendRefusal::Invalid("the display name must be 3 to 24 characters");
    if (name.find_first_of("\"'\\<>") != std::string::npos)
        BackendRefusal::Invalid("the display name must not hold quotes, backslashes or angle brackets");
    context.account.SetDisplayName(name);
    return {{"DisplayName", name}};
}

Json AddCurrency(BackendRequestContext& context)
{
    const ArgumentReader args(context.argument, {"VirtualCurrency", "Amount"});
    const std::string code = args.Id("VirtualCurrency", 8);
    const std::int64_t amount = args.Int("Amount", -PlainRequests::kMaxPrice, PlainRequests::kMaxPrice);
    // Only the hero-story reward may be added by the game: 100 HC for each hero whose story was read.
    if (code != "HC" || amount != 100)
        BackendRefusal::Refuse("only the hero story reward of 100 HC can be added");
    BackendAccount& account = context.account;
    std::int64_t storiesRead = 0;
    for (const BackendAccount::Character& character : account.Characters())
    {
        const std::map<std::string, std::string> data = account.CharacterData(character.characterId);
        const auto read = data.find("biographyRead");
        if (read != data.end() && IsDecimal(read->second, 6) && std::stoll(read->second) > 0)
            ++storiesRead;
    }
    const std::int64_t paid = account.StoryRewardsPaid();
    if (paid >= storiesRead)
        BackendRefusal::Refuse("no hero story reward is due");
    account.SetStoryRewardsPaid(paid + 1);
    return {{"VirtualCurrency", code}, {"Balance", account.AddBalance(code, amount)}};
}

} // namespace

void AddWriteRequests(BackendService& service)
{
    namespace Name = BackendRequestName;
    service.RegisterRequest(Name::UpdateUserData, UpdateUserData);
    service.RegisterRequest(Name::UpdateCharacterData, UpdateCharacterData);
    service.RegisterRequest(Name::UpdateDisplayName, UpdateDisplayName);
    service.RegisterRequest(Name::AddCurrency, AddCurrency);
}

} // namespace ostrel
