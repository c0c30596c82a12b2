// Hero and item growth: level-ups paid in "SC" (and "HE" at the gates), ascension paid in hero
// tokens, the paid reset with its refund, and item upgrades that use other items up.
#include "services/backend/ServerFunctionContext.h"

#include <algorithm>
#include <charconv>

#include "progression/rules/CatalogNames.h"
#include "progression/rules/OstrelHelper.h"
#include "services/backend/SqliteDatabase.h"

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

constexpr std::size_t kMaxItemsPerUpgrade = 200;

struct OwnedHero
{
    BackendAccount::Character character;
    RarityType rarity = RarityType::Common;
    int level = 1;
    int ascension = 0;
};

int TextInt(const std::string& text, int fallback)
{
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

int DataInt(const std::map<std::string, std::string>& data, const char* key, int fallback)
{
    const auto found = data.find(key);
    return found == data.end() ? fallback : TextInt(found->second, fallback);
}

// The hero must be this account's, and of the named kind when a name is given.
OwnedHero FindHero(ServerFunctionContext& context, const std::string& characterId, const std::string* heroId)
{
    const std::optional<BackendAccount::Character> character = context.account.FindCharacter(characterId);
    if (!character)
        BackendRefusal::Refuse("the hero is not owned by this account");
    if (heroId != nullptr && character->characterType != *heroId)
        BackendRefusal::Refuse("the hero is not a " + *heroId);
    const CatalogEntry* entry = context.content.Find("Characters", character->characterType);
    if (entry == nullptr)
        BackendRefusal::ContentFault("the hero " + character->characterType + " is not in the hero catalog");
    OwnedHero hero{*character};
    hero.rarity = entry->tags.size() > 1 ? CatalogNames::Rarity(entry->tags[1]).value_or(RarityType::Common)
                                         : RarityType::Common;
    const std::map<std::string, std::string> data = context.account.CharacterData(characterId);
    hero.level = std::clamp(DataInt(data, "lvl", 1), 1, OstrelHelper::kMaxHeroLevel);
    hero.ascension = std::max(0, DataInt(data, "ascensionLevel", 0));
    return hero;
}

OstrelHelper::LevelUpCostSettings LevelUpSettings(const ServerFunctionContext& context)
{
    return {context.TitleInt("heroLevelUpCostSC_base"), context.TitleInt("heroLevelUpCostSC_coeff"),
            context.TitleInt("heroLevelUpCostHE_base"), context.TitleFloat("heroLevelUpCostHE_coeff")};
}

Json IncreaseCharacterLevel(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"characterID", "characterName", "targetLevel"});
    const std::string characterId = arguments.Id("characterID");
    const std::string heroId = arguments.Id("characterName");
    const int target = static_cast<int>(arguments.Int("targetLevel", 1, OstrelHelper::kMaxHeroLevel));
    const OwnedHero hero = FindHero(context, characterId, &heroId);
    if (target <= hero.level)
        BackendRefusal::Invalid("the target level is not above the hero's level");
    const int cap =
        std::min(OstrelHelper::GetHeroLevelCap(hero.rarity, hero.ascension), OstrelHelper::kMaxHeroLevel);
    if (target > cap)
        BackendRefusal::Refuse("the hero's level cap is " + std::to_string(cap));

    // The game raises the level on each tap before the batched request; paying as far as the
    // balances allow lets its mirror settle on the level the server kept.
    const OstrelHelper::LevelUpCostSettings settings = LevelUpSettings(context);
    std::int64_t sc = context.account.Balance("SC");
    std::int64_t he = context.account.Balance("HE");
    std::int64_t paidSc = 0;
    std::int64_t paidHe = 0;
    int level = hero.level;
    while (level < target)
    {
        const OstrelHelper::LevelUpCost cost = OstrelHelper::GetLevelUpCost(level, settings);
        if (cost.sc > sc - paidSc || cost.he > he - paidHe)
            break;
        paidSc += cost.sc;
        paidHe += cost.he;
        ++level;
    }
    if (level == hero.level)
        BackendRefusal::Refuse("not enough currency for the next level");
    context.account.AddBalance("SC", -paidSc);
    context.account.AddBalance("HE", -paidHe);
    context.account.SetCharacterValue(characterId, "lvl", std::to_string(level));
    context.CountQuest(QuestType::LevelUpCharacter, level - hero.level);
    return {{"CharacterId", characterId},
            {"Level", level},
            {"UserDataChange", context.UserDataChangeWire()},
            {"VirtualCurrency", context.Balances()}};
}

Json IncreaseCharacterRank(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"characterId", "characterName"});
    const std::string characterId = arguments.Id("characterId");
    const std::string heroId = arguments.Id("characterName");
    const OwnedHero hero = FindHero(context, characterId, &heroId);
    if (OstrelHelper::IsAscensionMaxed(hero.rarity, hero.ascension))
        BackendRefusal::Refuse("the hero is at its highest ascension");
    const std::int64_t cost = OstrelHelper::GetAscensionCost(hero.ascension);
    std::optional<BackendAccount::Item> tokens;
    for (BackendAccount::Item& item : context.account.Items())
        if (item.catalogVersion == "Characters" && item.itemId == heroId)
            tokens = std::move(item);
    // One use always stays: it is the hero itself, the tokens shown are the uses above it.
    if (!tokens || !tokens->remainingUses || *tokens->remainingUses - 1 < cost)
        BackendRefusal::Refuse("not enough hero tokens: the ascension takes " + std::to_string(cost));
    tokens->remainingUses = *tokens->remainingUses - cost;
    context.account.SetRemainingUses(tokens->instanceId, *tokens->remainingUses);
    context.account.SetCharacterValue(characterId, "ascensionLevel", std::to_string(hero.ascension + 1));
    return {{"CharacterId", characterId},
            {"Rank", hero.ascension + 1},
            {"ItemInstance", BackendAccount::ItemWire(*tokens)}};
}

Json ResetCharacter(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"characterID"});
    const std::string characterId = arguments.Id("characterID");
    const OwnedHero hero = FindHero(context, characterId, nullptr);
    if (hero.level <= 1)
        BackendRefusal::Refuse("the hero is already at level 1");
    context.account.AddBalance("HC", -OstrelHelper::kHeroResetPriceHC);
    // The reset gives back what the levels cost, so a player may spend them on another hero.
    const OstrelHelper::LevelUpCost refund =
        OstrelHelper::GetTotalLevelUpCost(1, hero.level, LevelUpSettings(context));
    context.account.AddBalance("SC", refund.sc);
    context.account.AddBalance("HE", refund.he);
    context.account.SetCharacterValue(characterId, "lvl", "1");
    return {{"CharacterId", characterId}, {"Level", 1}, {"VirtualCurrency", context.Balances()}};
}

struct OwnedEquipment
{
    BackendAccount::Item item;
    RarityType rarity = RarityType::Common;
    int xp = 0;
};

OwnedEquipment FindEquipment(ServerFunctionContext& context, const std::string& instanceId)
{
    std::optional<BackendAccount::Item> item = context.account.FindItem(instanceId);
    if (!item || item->catalogVersion != "Items" || item->itemClass != "Equipment")
        BackendRefusal::Refuse("the item " + instanceId + " is no equipment of this account");
    const CatalogEntry* entry = context.content.Find("Items", item->itemId);
    if (entry == nullptr)
        BackendRefusal::ContentFault("the item " + item->itemId + " is not in the item catalog");
    OwnedEquipment equipment{std::move(*item)};
    equipment.rarity = entry->tags.empty()
                           ? RarityType::Common
                           : CatalogNames::Rarity(entry->tags[0]).value_or(RarityType::Common);
    const Json xp = equipment.item.customData.value("xp", Json("0"));
    equipment.xp = std::max(0, TextInt(xp.is_string() ? xp.get<std::string>() : std::string(), 0));
    return equipment;
}

std::string WearerOf(ServerFunctionContext& context, const std::string& instanceId)
{
    for (const std::string& slot : BackendAccount::SlotKeys())
        if (const std::optional<std::string> wearer = context.account.WearerOf(slot, instanceId))
            return *wearer;
    return std::string();
}

Json UpgradeItem(ServerFunctionContext& context)
{
    const ArgumentReader arguments = context.Arguments({"itemID", "itemsTodestroy"});
    const std::string targetId = arguments.Id("itemID");
    const std::vector<std::string> scrapIds = arguments.IdList("itemsTodestroy", kMaxItemsPerUpgrade);
    OwnedEquipment target = FindEquipment(context, targetId);
    const int factor = OstrelHelper::GetItemXpBase(target.rarity);
    if (OstrelHelper::GetLevelItem(target.xp, factor) >= OstrelHelper::kMaxItemLevel)
        BackendRefusal::Refuse("the item is at its highest level");

    std::int64_t cost = 0;
    std::int64_t gain = 0;
    for (const std::string& scrapId : scrapIds)
    {
        if (scrapId == targetId)
            BackendRefusal::Invalid("an item cannot be used up in its own upgrade");
        const OwnedEquipment scrap = FindEquipment(context, scrapId);
        if (!WearerOf(context, scrapId).empty())
            BackendRefusal::Refuse("the item " + scrapId + " is worn by a hero");
        cost += OstrelHelper::GetItemDestroyCost(scrap.rarity);
        gain += static_cast<std::int64_t>(scrap.xp) + OstrelHelper::GetItemXpBase(scrap.rarity);
    }
    context.account.AddBalance("SC", -cost);
    // Experience beyond the top level is kept; the level stops at the cap.
    target.xp = static_cast<int>(std::min<std::int64_t>(target.xp + gain, 1'000'000'000));
    const int level = std::min(OstrelHelper::GetLevelItem(target.xp, factor), OstrelHelper::kMaxItemLevel);
    target.item.customData["level"] = std::to_string(level);
    target.item.customData["xp"] = std::to_string(target.xp);
    context.database.Prepare("UPDATE items SET custom_data = ? WHERE account_id = ? AND instance_id = ?")
        .Bind(1, target.item.customData.dump())
        .Bind(2, context.account.Id())
        .Bind(3, targetId)
        .Run();
    for (const std::string& scrapId : scrapIds)
        context.account.SetRemainingUses(scrapId, 0);
    context.CountQuest(QuestType::UpgradeItem, 1);
    return {{"CharacterId", WearerOf(context, targetId)},
            {"ItemInstance", BackendAccount::ItemWire(target.item)},
            {"DestroyedItems", scrapIds},
            {"VirtualCurrency", context.Balances()},
            {"UserDataChange", context.UserDataChangeWire()}};
}

} // namespace

void AddHeroFunctions(ServerFunctionTable& table)
{
    table.emplace("increaseCharacterLevel", IncreaseCharacterLevel);
    table.emplace("increaseCharacterRank", IncreaseCharacterRank);
    table.emplace("resetCharacter", ResetCharacter);
    table.emplace("upgradeItem", UpgradeItem);
}

} // namespace ostrel
