#include "progression/rules/CatalogRecords.h"

#include <array>
#include <utility>

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

constexpr std::array<std::pair<std::string_view, QuestType>, 5> kQuestTypes{{
    {"LevelUpCharacter", QuestType::LevelUpCharacter},
    {"StartBattle", QuestType::StartBattle},
    {"WatchVideo", QuestType::WatchVideo},
    {"CollectEarning", QuestType::CollectEarning},
    {"UpgradeItem", QuestType::UpgradeItem},
}};

std::optional<int> QuestTypeByName(std::string_view name)
{
    if (const auto type = QuestTypeFromName(name))
        return static_cast<int>(*type);
    return std::nullopt;
}

void ReadRecord(const Json& o, QuestReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::ReadEnum(o, "type", r.type, 0, 4, &QuestTypeByName, w, report);
    CatalogJson::Read(o, "name", r.name, w, report);
    CatalogJson::Read(o, "SCbase", r.SCbase, w, report);
    CatalogJson::Read(o, "SCscale", r.SCscale, w, report);
    CatalogJson::Read(o, "HC", r.HC, w, report);
    CatalogJson::Read(o, "QuestPoint", r.QuestPoint, w, report);
    CatalogJson::Read(o, "objectiveCount", r.objectiveCount, w, report);
}

void ReadRecord(const Json& o, QuestProgressionReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Read(o, "cost", r.cost, w, report);
    CatalogJson::Read(o, "itemID", r.itemID, w, report);
    CatalogJson::Read(o, "HC", r.HC, w, report);
}

void ReadRecord(const Json& o, ShopRVReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Read(o, "name", r.name, w, report);
    CatalogJson::Read(o, "rvCount", r.rvCount, w, report);
    CatalogJson::Read(o, "limit", r.limit, w, report);
    CatalogJson::Read(o, "itemReward", r.itemReward, w, report);
    CatalogJson::Read(o, "SCbase", r.SCbase, w, report);
    CatalogJson::Read(o, "SCscale", r.SCscale, w, report);
    CatalogJson::Read(o, "HC", r.HC, w, report);
    CatalogJson::Read(o, "HEbase", r.HEbase, w, report);
    CatalogJson::Read(o, "HEscale", r.HEscale, w, report);
}

void ReadRecord(const Json& o, ShopFreeReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Read(o, "name", r.name, w, report);
    CatalogJson::Read(o, "itemReward", r.itemReward, w, report);
    CatalogJson::Read(o, "SCbase", r.SCbase, w, report);
    CatalogJson::Read(o, "SCscale", r.SCscale, w, report);
    CatalogJson::Read(o, "HC", r.HC, w, report);
    CatalogJson::Read(o, "HEbase", r.HEbase, w, report);
    CatalogJson::Read(o, "HEscale", r.HEscale, w, report);
}

void ReadRecord(const Json& o, ShopCurrencyDefinition& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Read(o, "name", r.name, w, report);
    CatalogJson::Read(o, "priceCurrency", r.priceCurrency, w, report);
    CatalogJson::Read(o, "price", r.price, w, report);
    CatalogJson::Read(o, "itemReward", r.itemReward, w, report);
    CatalogJson::Read(o, "SCbase", r.SCbase, w, report);
    CatalogJson::Read(o, "SCscale", r.SCscale, w, report);
    CatalogJson::Read(o, "HEbase", r.HEbase, w, report);
    CatalogJson::Read(o, "HEscale", r.HEscale, w, report);
}

void ReadRecord(const Json& o, DailyCharacterSelection& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Read(o, "name", r.name, w, report);
    CatalogJson::Read(o, "rvCount", r.rvCount, w, report);
    CatalogJson::Read(o, "limit", r.limit, w, report);
    CatalogJson::Read(o, "itemReward", r.itemReward, w, report);
    CatalogJson::Read(o, "count", r.count, w, report);
}

void ReadRecord(const Json& o, InAppDefinition& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Read(o, "name", r.name, w, report);
    CatalogJson::Read(o, "locName", r.locName, w, report);
    CatalogJson::Read(o, "dailyLimit", r.dailyLimit, w, report);
    CatalogJson::Read(o, "HC", r.HC, w, report);
    CatalogJson::Read(o, "lockItem", r.lockItem, w, report);
    const auto items = o.find("items");
    if (items == o.end())
        return;
    std::vector<std::string> list;
    bool ok = items->is_array();
    if (ok)
        for (const Json& element : *items)
        {
            if (!element.is_string())
            {
                ok = false;
                break;
            }
            list.push_back(element.get<std::string>());
        }
    if (!ok)
    {
        report.Error(std::string(w) + ": \"items\" is not a list of texts");
        return;
    }
    r.items = std::move(list);
}

} // namespace

std::optional<QuestType> QuestTypeFromName(std::string_view name)
{
    for (const auto& [text, type] : kQuestTypes)
        if (text == name)
            return type;
    return std::nullopt;
}

template <class Record>
std::optional<std::vector<Record>> ReadRecordList(std::string_view text, std::string_view key,
                                                  CatalogReport& report)
{
    const std::string where = "title data \"" + std::string(key) + "\"";
    const auto parsed = CatalogJson::Parse(text);
    if (!parsed || !parsed->is_array())
    {
        report.Error(where + " is not a JSON array; kept the previous value");
        return std::nullopt;
    }
    CatalogReport recordReport;
    std::vector<Record> records;
    records.reserve(parsed->size());
    for (std::size_t i = 0; i < parsed->size(); ++i)
    {
        const Json& element = (*parsed)[i];
        const std::string elementWhere = where + "[" + std::to_string(i) + "]";
        if (!element.is_object())
        {
            recordReport.Error(elementWhere + " is not an object");
            continue;
        }
        Record record;
        ReadRecord(element, record, elementWhere, recordReport);
        records.push_back(std::move(record));
    }
    if (!recordReport.empty())
    {
        report.Append(recordReport);
        report.Error(where + " was refused; kept the previous value");
        return std::nullopt;
    }
    return records;
}

template std::optional<std::vector<QuestReward>> ReadRecordList(std::string_view, std::string_view,
                                                                CatalogReport&);
template std::optional<std::vector<QuestProgressionReward>> ReadRecordList(std::string_view, std::string_view,
                                                                           CatalogReport&);
template std::optional<std::vector<ShopRVReward>> ReadRecordList(std::string_view, std::string_view,
                                                                 CatalogReport&);
template std::optional<std::vector<ShopFreeReward>> ReadRecordList(std::string_view, std::string_view,
                                                                   CatalogReport&);
template std::optional<std::vector<ShopCurrencyDefinition>> ReadRecordList(std::string_view, std::string_view,
                                                                           CatalogReport&);
template std::optional<std::vector<DailyCharacterSelection>> ReadRecordList(std::string_view,
                                                                            std::string_view, CatalogReport&);
template std::optional<std::vector<InAppDefinition>> ReadRecordList(std::string_view, std::string_view,
                                                                    CatalogReport&);

} // namespace ostrel
