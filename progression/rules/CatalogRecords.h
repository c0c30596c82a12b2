// The balancing records that title data carries as JSON arrays: quests and their milestones, the
// shop's cards and currency packs, and the store offers. Member names are the field names; enum
// members travel as integers (names are accepted too).
#pragma once

#include "progression/rules/CatalogJson.h"
#include "progression/rules/CatalogReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

// The quest kinds; the value is also the index of a quest counter.
enum class QuestType
{
    LevelUpCharacter = 0,
    StartBattle = 1,
    WatchVideo = 2,
    CollectEarning = 3,
    UpgradeItem = 4,
};

struct QuestReward
{
    QuestType type = QuestType::LevelUpCharacter;
    std::string name;
    std::int32_t SCbase = 0;
    std::int32_t SCscale = 0;
    std::int32_t HC = 0;
    std::int32_t QuestPoint = 0;
    std::int32_t objectiveCount = 0;
};

struct QuestProgressionReward
{
    std::int32_t cost = 0; // quest points
    std::string itemID;    // offer string
    std::int32_t HC = 0;
};

struct ShopRVReward
{
    std::string name; // also a localisation term
    std::int32_t rvCount = 0;
    std::int32_t limit = 0;
    std::string itemReward; // offer string, or empty
    std::int32_t SCbase = 0;
    std::int32_t SCscale = 0;
    std::int32_t HC = 0;
    std::int32_t HEbase = 0;
    std::int32_t HEscale = 0;
};

struct ShopFreeReward
{
    std::string name;
    std::string itemReward;
    std::int32_t SCbase = 0;
    std::int32_t SCscale = 0;
    std::int32_t HC = 0;
    std::int32_t HEbase = 0;
    std::int32_t HEscale = 0;
};

struct ShopCurrencyDefinition
{
    std::string name;
    std::string priceCurrency; // currency code
    std::int32_t price = 0;
    std::string itemReward;
    std::int32_t SCbase = 0;
    std::int32_t SCscale = 0;
    std::int32_t HEbase = 0;
    std::int32_t HEscale = 0;
};

struct DailyCharacterSelection
{
    std::string name;
    std::int32_t rvCount = 0;
    std::int32_t limit = 0;
    std::string itemReward; // a plain hero id
    std::int32_t count = 0;
};

struct InAppDefinition
{
    std::string name;            // store product id or catalog item id of the offer
    std::string locName;         // localisation term, optionally ":" and the term's NUMBER value
    std::int32_t dailyLimit = 0; // 0: no daily limit
    std::int32_t HC = 0;
    std::string lockItem;           // item whose possession marks a one-time offer as bought
    std::vector<std::string> items; // offer strings
};

// Reads one title-data value holding a JSON array of records. The whole value is refused (and
// nothing is returned) when it is not valid JSON, not an array, or one of its elements is not an
// object or holds a member of the wrong kind: a half-read list would shift every index after it.
template <class Record>
[[nodiscard]] std::optional<std::vector<Record>> ReadRecordList(std::string_view text, std::string_view key,
                                                                CatalogReport& report);

[[nodiscard]] std::optional<QuestType> QuestTypeFromName(std::string_view name);

} // namespace ostrel
