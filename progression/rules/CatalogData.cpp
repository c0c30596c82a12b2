#include "progression/rules/CatalogData.h"

#include "engine/json/JsonText.h"
#include "engine/json/NumberText.h"
#include "progression/rules/CatalogNames.h"
#include "progression/rules/HeroEnum.h"
#include "progression/rules/RewardRules.h"
#include "progression/rules/VersionNumber.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

constexpr std::string_view kWorldPrefix = "World";
constexpr std::array<std::string_view, 4> kRarityWords{"Rare", "Epic", "Legendary", "Mythic"};
constexpr std::array<std::string_view, 4> kCurrencies{"SC", "HC", "HE", "QP"};

// The custom data as a JSON object, or nothing when it is empty or not an object.
std::optional<Json> CustomDataObject(const std::string& customData)
{
    if (customData.empty())
        return std::nullopt;
    auto parsed = JsonText::Parse<Json>(customData);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

template <class Enum>
Enum TagOrZero(const std::vector<std::string>& tags, std::size_t index,
               std::optional<Enum> (*lookup)(std::string_view), std::string_view what, std::string_view where,
               CatalogReport& report)
{
    if (index >= tags.size())
    {
        report.Warning(std::string(where) + ": no " + std::string(what) + " tag; taken as the first value");
        return static_cast<Enum>(0);
    }
    if (const auto value = lookup(tags[index]))
        return *value;
    report.Warning(std::string(where) + ": tag \"" + tags[index] + "\" names no " + std::string(what) +
                   "; taken as the first value");
    return static_cast<Enum>(0);
}

std::string WithoutWorld(std::string_view key)
{
    std::string name;
    std::size_t at = 0;
    while (at < key.size())
    {
        if (key.substr(at, kWorldPrefix.size()) == kWorldPrefix)
            at += kWorldPrefix.size();
        else
            name += key[at++];
    }
    return name;
}

} // namespace

void CatalogData::ReadCharacterCatalog(const std::vector<CatalogEntry>& entries, CatalogReport& report)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const CatalogEntry& entry = entries[i];
        if (entry.itemClass == "Container")
        {
            ReadItemEntry(entry, i, false, report);
            continue;
        }
        const bool isHero = entry.itemClass == "Character";
        if (!isHero && entry.itemClass != "Monster")
            continue;

        Character character;
        const std::string where = "character " + entry.itemId;
        if (const auto custom = CustomDataObject(entry.customData))
            character.ReadCustomData(*custom, where, report);
        else
            report.Error("Failed to import character " + std::to_string(i) + " from Json");
        character.id = entry.itemId;
        character.name = entry.displayName;
        character.classType =
            TagOrZero<ClassType>(entry.tags, 0, &CatalogNames::Class, "class", where, report);
        character.rarity =
            TagOrZero<RarityType>(entry.tags, 1, &CatalogNames::Rarity, "rarity", where, report);

        auto& catalog = isHero ? characterCatalog : monsterCatalog;
        catalog.insert_or_assign(entry.itemId, character);
        (isHero ? characterCatalogDebug : monsterCatalogDebug).push_back(std::move(character));
    }
}

void CatalogData::ReadItemCatalog(const std::vector<CatalogEntry>& entries, CatalogReport& report)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        ReadItemEntry(entries[i], i, true, report);
}

void CatalogData::ReadItemEntry(const CatalogEntry& entry, std::size_t index, bool logEmpty,
                                CatalogReport& report)
{
    Item item;
    const std::string where = "item " + entry.itemId;
    if (const auto custom = CustomDataObject(entry.customData))
        item.ReadCustomData(*custom, where, report);
    else if (logEmpty)
        report.Warning("Failed to import item " + std::to_string(index) + " from Json");
    else if (!entry.customData.empty())
        report.Error(where + ": the custom data is not a JSON object");

    item.id = entry.itemId;
    item.name = entry.displayName;
    item.description = entry.description;
    item.catalogVersion = entry.catalogVersion;
    if (!entry.virtualCurrencyPrices.empty())
    {
        item.priceCurrency = entry.virtualCurrencyPrices.front().first;
        item.price = entry.virtualCurrencyPrices.front().second;
    }
    if (!entry.tags.empty())
        item.rarity = TagOrZero<RarityType>(entry.tags, 0, &CatalogNames::Rarity, "rarity", where, report);
    if (entry.itemClass == "Equipment")
    {
        if (entry.tags.size() >= 2)
        {
            // Unlike the other tags, the zero value of the item type is Weapon, not None.
            const auto type = CatalogItem::TypeFromName(entry.tags[1]);
            if (!type)
                report.Warning(where + ": tag \"" + entry.tags[1] + "\" names no item type; taken as Weapon");
            item.itemType = type.value_or(Item::Type::Weapon);
        }
        if (entry.tags.size() >= 3)
            item.itemClass =
                TagOrZero<ClassType>(entry.tags, 2, &CatalogNames::Class, "class", where, report);
    }
    itemCatalog.insert_or_assign(entry.itemId, item);
    itemCatalogDebug.push_back(std::move(item));
}

CatalogData::TitleDataResult CatalogData::ReadTitleData(const TitleDataMap& titleData,
                                                        std::string_view installedVersion,
                                                        CatalogReport& report)
{
    ReadWorlds(titleData, report);
    if (const auto version = titleData.find("currentVersion"); version != titleData.end())
    {
        if (!VersionNumber::IsWellFormed(version->second))
            report.Warning("title data \"currentVersion\" \"" + version->second +
                           "\" is not a dotted version");
        if (VersionNumber::IsOlder(installedVersion, version->second))
            return TitleDataResult::VersionMismatch;
    }
    // A stable sort: worlds that share a number keep the map's order.
    std::stable_sort(m_worlds.begin(), m_worlds.end(),
                     [](const WorldsSO& a, const WorldsSO& b)
                     {
                         std::int32_t left = 0;
                         std::int32_t right = 0;
                         NumberText::ParseInt(a.name, left);
                         NumberText::ParseInt(b.name, right);
                         return left < right;
                     });
    ReadBalancing(titleData, report);
    return TitleDataResult::Read;
}

void CatalogData::ReadWorlds(const TitleDataMap& titleData, CatalogReport& report)
{
    std::vector<WorldsSO> worlds;
    bool anyWorldKey = false;
    std::set<std::int32_t> numbers;
    for (const auto& [key, value] : titleData)
    {
        if (key.rfind(kWorldPrefix, 0) != 0)
            continue;
        anyWorldKey = true;
        const std::string name = WithoutWorld(key);
        std::int32_t number = 0;
        if (!NumberText::ParseInt(name, number))
        {
            report.Error("title data \"" + key + "\": a world key must be \"World\" and a number; skipped");
            continue;
        }
        if (!numbers.insert(number).second)
        {
            report.Error("title data \"" + key + "\": a second world numbered " + std::to_string(number) +
                         "; skipped");
            continue;
        }
        WorldsSO world;
        if (!world.Init(value, "title data \"" + key + "\"", report))
            continue;
        world.name = name;
        worlds.push_back(std::move(world));
    }
    // Replacing, not appending: reading title data again must not add a second copy of each world.
    if (anyWorldKey)
        m_worlds = std::move(worlds);
}

void CatalogData::ReadBalancing(const TitleDataMap& data, CatalogReport& report)
{
    const auto text = [&](const char* key) -> const std::string*
    {
        const auto found = data.find(key);
        return found == data.end() ? nullptr : &found->second;
    };
    const auto refuse = [&](const char* key, const char* expected) {
        report.Error("title data \"" + std::string(key) + "\" is not " + expected +
                     "; kept the previous value");
    };
    const auto readInt = [&](const char* key, std::int32_t& field)
    {
        if (const std::string* value = text(key))
            if (!NumberText::ParseInt(*value, field))
                refuse(key, "a whole number");
    };
    const auto readFloat = [&](const char* key, float& field)
    {
        if (const std::string* value = text(key))
            if (!NumberText::ParseFloat(*value, field))
                refuse(key, "a decimal number with a '.' point");
    };
    const auto readPercent = [&](const char* key, float& field)
    {
        std::int32_t percent = 0;
        if (const std::string* value = text(key))
        {
            if (NumberText::ParseInt(*value, percent))
                field = static_cast<float>(percent) / 100.0f;
            else
                refuse(key, "a whole percent");
        }
    };
    const auto readFlag = [&](const char* key, bool& field)
    {
        if (const std::string* value = text(key))
            if (!NumberText::ParseFlag(*value, field))
                refuse(key, "\"True\" or \"False\"");
    };
    const auto readList = [&](const char* key, auto& field)
    {
        using Record = typename std::decay_t<decltype(field)>::value_type;
        if (const std::string* value = text(key))
            if (auto records = ReadRecordList<Record>(*value, key, report))
                field = std::move(*records);
    };

    readInt("currentWorldCount", currentWorldCount);
    readInt("heroLevelUpCostHE_base", heroLevelUpCostHE_base);
    readFloat("heroLevelUpCostHE_coeff", heroLevelUpCostHE_coeff);
    readInt("heroLevelUpCostHE_interval", heroLevelUpCostHE_interval);
    readInt("heroLevelUpCostSC_base", heroLevelUpCostSC_base);
    readInt("heroLevelUpCostSC_coeff", heroLevelUpCostSC_coeff);
    readInt("passiveEarningHE_base", passiveEarningHE_base);
    readInt("passiveEarningHE_gain", passiveEarningHE_gain);
    readInt("passiveEarningSC_base", passiveEarningSC_base);
    readInt("passiveEarningSC_gain", passiveEarningSC_gain);
    readInt("passiveEarning_stepInterval", passiveEarning_stepInterval);
    readInt("questReward_stepInterval", questReward_stepInterval);
    readInt("giveFeedBackPopupLevel", giveFeedBackPopupLevel);
    readInt("reviveButtonProbability", reviveButtonProbability);
    readInt("timeBetweenIAPOffer", timeBetweenIAPOffer);
    readPercent("levelUpStatPercentage", levelUpStatPercentage);
    readPercent("levelUpHpPercentage", levelUpHpPercentage);
    readPercent("ascentionStatPercentage", ascentionStatPercentage);
    readInt("itemPackUnlockPrice", itemPackUnlockPrice);
    readInt("characterPackUnlockPrice", characterPackUnlockPrice);
    readFlag("discordButtonEnabled", discordButtonEnabled);
    readFlag("enableInterstitial", enableInterstitial);
    readInt("delayBetweenInterstitials", delayBetweenInterstitials);
    readInt("timeBeforeFirstInterstitial", timeBeforeFirstInterstitial);
    if (const std::string* link = text("BetaSurveyLink"))
        betaSurveyLink = *link;
    readList("dailyQuestRewards", dailyQuestRewards);
    readList("weeklyQuestRewards", weeklyQuestRewards);
    readList("monthlyQuestRewards", monthlyQuestRewards);
    readList("dailyQuestProgressionRewards", dailyQuestProgressionRewards);
    readList("weeklyQuestProgressionRewards", weeklyQuestProgressionRewards);
    readList("monthlyQuestProgressionRewards", monthlyQuestProgressionRewards);
    readList("dailyRVRewards", dailyRVRewards);
    readList("dailyFreeRewards", dailyFreeRewards);
    readList("shopCurrencyDefinitions", shopCurrencyDefinitions);
    readList("dailyCharacterSelection", dailyCharacterSelection);
    readList("InappDefinitions", inAppsDefinition);
}

const CatalogData::Character* CatalogData::GetCharacterOrMonster(std::string_view id) const
{
    if (const auto hero = characterCatalog.find(id); hero != characterCatalog.end())
        return &hero->second;
    if (const auto monster = monsterCatalog.find(id); monster != monsterCatalog.end())
        return &monster->second;
    return nullptr;
}

StatGrowth CatalogData::GetStatGrowth() const
{
    return {levelUpHpPercentage, levelUpStatPercentage, ascentionStatPercentage};
}

void CatalogData::ResetCatalogs()
{
    characterCatalog.clear();
    monsterCatalog.clear();
    itemCatalog.clear();
    characterCatalogDebug.clear();
    monsterCatalogDebug.clear();
    itemCatalogDebug.clear();
}

bool CatalogData::Validate(CatalogReport& report) const
{
    CatalogReport found;
    const auto isHero = [this](std::string_view id) { return characterCatalog.count(id) > 0; };
    const auto isKnown = [&](std::string_view id) { return isHero(id) || itemCatalog.count(id) > 0; };
    // An offer or reward id must name a catalog entry for every rarity word "%0" can become.
    const auto checkOffer = [&](const std::string& offer, bool wholeOffer, const std::string& where)
    {
        for (std::string_view word : kRarityWords)
        {
            std::optional<std::string> id;
            if (wholeOffer)
            {
                if (const auto reward = RewardRules::ParseOfferString(offer, isHero, word))
                    id = reward->id;
            }
            else
            {
                id = RewardRules::ReadOfferItemId(offer, word);
            }
            if (!id)
            {
                found.Error(where + ": \"" + offer + "\" is not an offer string");
                return;
            }
            if (!isKnown(*id))
            {
                found.Error(where + ": \"" + *id + "\" is in no catalog");
                return;
            }
        }
    };

    if (m_worlds.empty())
        found.Error("title data holds no world");
    for (const WorldsSO& world : m_worlds)
    {
        const std::string worldWhere = "World" + world.name;
        if (world.levels.size() != static_cast<std::size_t>(RewardRules::kLevelsPerWorld))
            found.Error(worldWhere + ": holds " + std::to_string(world.levels.size()) +
                        " levels, 5 are played");
        for (const LevelSO& level : world.levels)
        {
            const std::string where = worldWhere + " " + level.name;
            level.Validate(where, found);
            if (!level.itemRewardID.empty())
                checkOffer(level.itemRewardID, true, where);
            for (HeroEnum::Heroes enemy : level.idEnemies)
                if (enemy != HeroEnum::Heroes::none && !GetCharacterOrMonster(HeroEnum::Id(enemy)))
                    found.Error(where + ": enemy \"" + std::string(HeroEnum::Id(enemy)) +
                                "\" is in no catalog");
        }
    }
    for (const auto& [id, item] : itemCatalog)
        if (!item.priceCurrency.empty() &&
            std::find(kCurrencies.begin(), kCurrencies.end(), item.priceCurrency) == kCurrencies.end())
            found.Error("item " + id + ": priced in the unknown currency \"" + item.priceCurrency + "\"");
    for (std::size_t i = 0; i < inAppsDefinition.size(); ++i)
    {
        const InAppDefinition& offer = inAppsDefinition[i];
        const std::string where = "InappDefinitions[" + std::to_string(i) + "]";
        for (const std::string& content : offer.items)
            checkOffer(content, true, where);
        if (!offer.lockItem.empty() && itemCatalog.count(offer.lockItem) == 0)
            found.Error(where + ": lock item \"" + offer.lockItem + "\" is in no catalog");
        if (offer.name.find("com.qzv") == std::string::npos)
            checkOffer("Item:" + offer.name, false, where);
        else if (itemCatalog.count(offer.name) == 0)
            found.Error(where + ": store product \"" + offer.name + "\" is in no catalog");
    }
    const auto checkRewards = [&](const auto& list, const char* key)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i].itemReward.empty())
                checkOffer(list[i].itemReward, false, std::string(key) + "[" + std::to_string(i) + "]");
    };
    checkRewards(dailyRVRewards, "dailyRVRewards");
    checkRewards(dailyFreeRewards, "dailyFreeRewards");
    checkRewards(shopCurrencyDefinitions, "shopCurrencyDefinitions");
    for (const auto* list :
         {&dailyQuestProgressionRewards, &weeklyQuestProgressionRewards, &monthlyQuestProgressionRewards})
        for (std::size_t i = 0; i < list->size(); ++i)
            checkOffer((*list)[i].itemID, true, "quest milestone " + std::to_string(i));
    for (std::size_t i = 0; i < dailyCharacterSelection.size(); ++i)
        if (!isHero(dailyCharacterSelection[i].itemReward))
            found.Error("dailyCharacterSelection[" + std::to_string(i) + "]: \"" +
                        dailyCharacterSelection[i].itemReward + "\" is no hero");
    for (const auto& definition : shopCurrencyDefinitions)
        if (std::find(kCurrencies.begin(), kCurrencies.end(), definition.priceCurrency) == kCurrencies.end())
            found.Error("shopCurrencyDefinitions \"" + definition.name + "\": unknown currency \"" +
                        definition.priceCurrency + "\"");

    report.Append(found);
    return found.empty();
}

} // namespace ostrel
