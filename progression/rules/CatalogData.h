// The game's balancing as the backend delivers it: the hero, enemy and item catalogs, the store
// offers, the campaign worlds and every balancing value of the title data, with their readers.
// Plain data: the catalog singleton of the game wraps it, and the backend stand-in reads the same
// content with it. Readers never log; they put what they refused into a report.
#pragma once

#include "progression/rules/CatalogCharacter.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogItem.h"
#include "progression/rules/CatalogRecords.h"
#include "progression/rules/CatalogReport.h"
#include "progression/rules/WorldsSO.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CatalogData
{
public:
    using Character = CatalogCharacter;
    using Item = CatalogItem;

    enum class TitleDataResult
    {
        Read,
        // The installed version is older than "currentVersion": nothing but the worlds was read.
        VersionMismatch,
    };

    std::map<std::string, Character, std::less<>> characterCatalog;
    std::map<std::string, Character, std::less<>> monsterCatalog;
    std::map<std::string, Item, std::less<>> itemCatalog;
    // The same records in arrival order, for inspection only.
    std::vector<Character> characterCatalogDebug;
    std::vector<Character> monsterCatalogDebug;
    std::vector<Item> itemCatalogDebug;
    std::vector<InAppDefinition> inAppsDefinition;

    // Title-data values; a key missing from later title data keeps its value.
    std::int32_t currentWorldCount = 0;
    std::int32_t heroLevelUpCostHE_base = 0;
    float heroLevelUpCostHE_coeff = 0.0f;
    std::int32_t heroLevelUpCostHE_interval = 0;
    std::int32_t heroLevelUpCostSC_base = 0;
    std::int32_t heroLevelUpCostSC_coeff = 0;
    std::int32_t passiveEarningHE_base = 0;
    std::int32_t passiveEarningHE_gain = 0;
    std::int32_t passiveEarningSC_base = 0;
    std::int32_t passiveEarningSC_gain = 0;
    std::int32_t passiveEarning_stepInterval = 0;
    std::int32_t questReward_stepInterval = 0;
    std::int32_t giveFeedBackPopupLevel = 0;
    std::int32_t reviveButtonProbability = 0;
    std::int32_t timeBetweenIAPOffer = 0; // seconds
    float levelUpStatPercentage = 0.0f;   // fraction
    float levelUpHpPercentage = 0.0f;     // fraction
    float ascentionStatPercentage = 0.0f; // fraction
    std::int32_t itemPackUnlockPrice = 0;
    std::int32_t characterPackUnlockPrice = 0;
    bool discordButtonEnabled = false;
    bool enableInterstitial = false;
    std::int32_t delayBetweenInterstitials = 0;   // seconds
    std::int32_t timeBeforeFirstInterstitial = 0; // seconds
    std::string betaSurveyLink;
    std::vector<QuestReward> dailyQuestRewards;
    std::vector<QuestReward> weeklyQuestRewards;
    std::vector<QuestReward> monthlyQuestRewards;
    std::vector<QuestProgressionReward> dailyQuestProgressionRewards;
    std::vector<QuestProgressionReward> weeklyQuestProgressionRewards;
    std::vector<QuestProgressionReward> monthlyQuestProgressionRewards;
    std::vector<ShopRVReward> dailyRVRewards;
    std::vector<ShopFreeReward> dailyFreeRewards;
    std::vector<ShopCurrencyDefinition> shopCurrencyDefinitions;
    std::vector<DailyCharacterSelection> dailyCharacterSelection;

    // The "Characters" catalog: classes "Character" and "Monster" become hero and enemy records
    // (tags: class, rarity), "Container" becomes an item record, others are skipped.
    void ReadCharacterCatalog(const std::vector<CatalogEntry>& entries, CatalogReport& report);
    // The "Items" and "InAppPurchases" catalogs (tags: rarity, and for "Equipment" type and class).
    void ReadItemCatalog(const std::vector<CatalogEntry>& entries, CatalogReport& report);
    // Title data: worlds from every "World" + number key (replacing the worlds read before), the
    // version gate against `installedVersion`, then every balancing key that is present.
    TitleDataResult ReadTitleData(const TitleDataMap& titleData, std::string_view installedVersion,
                                  CatalogReport& report);

    // The hero record of an id, else the enemy record, else null. Valid until the catalogs change.
    const Character* GetCharacterOrMonster(std::string_view id) const;
    StatGrowth GetStatGrowth() const;
    // Campaign worlds sorted by number; a world's index is its place here.
    const std::vector<WorldsSO>& GetWorlds() const { return m_worlds; }

    // Empties the three catalogs and their inspection lists.
    void ResetCatalogs();

    // Checks what the game assumes of the content without testing it where it is used: every level
    // loadable (12 entries a list) with enemies the catalogs know, five levels a world, level
    // rewards, offers, shop cards and milestones naming catalog entries (for every rarity word of "%0"), and
    // prices in the currencies the game draws. True when nothing was reported.
    bool Validate(CatalogReport& report) const;

private:
    void ReadItemEntry(const CatalogEntry& entry, std::size_t index, bool logEmpty, CatalogReport& report);
    void ReadWorlds(const TitleDataMap& titleData, CatalogReport& report);
    void ReadBalancing(const TitleDataMap& titleData, CatalogReport& report);

    std::vector<WorldsSO> m_worlds;
};

} // namespace ostrel
