#include "progression/rules/CatalogRecords.h"

#include "engine/json/JsonText.h"

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

constexpr auto kQuestTypes = JsonEnumNamesTo<QuestType::UpgradeItem>(
    {"LevelUpCharacter", "StartBattle", "WatchVideo", "CollectEarning", "UpgradeItem"});

void ReadRecord(const Json& o, QuestReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.ReadEnum("type", r.type, kQuestTypes);
    in.Read("name", r.name);
    in.Read("SCbase", r.SCbase);
    in.Read("SCscale", r.SCscale);
    in.Read("HC", r.HC);
    in.Read("QuestPoint", r.QuestPoint);
    in.Read("objectiveCount", r.objectiveCount);
}

void ReadRecord(const Json& o, QuestProgressionReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.Read("cost", r.cost);
    in.Read("itemID", r.itemID);
    in.Read("HC", r.HC);
}

// The soft- and hard-currency amounts of a shop offer, each a base and a scale by world.
template <class Record>
void ReadScaledAmounts(CatalogJson::Reader& in, Record& r)
{
    in.Read("SCbase", r.SCbase);
    in.Read("SCscale", r.SCscale);
    in.Read("HEbase", r.HEbase);
    in.Read("HEscale", r.HEscale);
}

void ReadRecord(const Json& o, ShopRVReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.Read("name", r.name);
    in.Read("rvCount", r.rvCount);
    in.Read("limit", r.limit);
    in.Read("itemReward", r.itemReward);
    in.Read("HC", r.HC);
    ReadScaledAmounts(in, r);
}

void ReadRecord(const Json& o, ShopFreeReward& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.Read("name", r.name);
    in.Read("itemReward", r.itemReward);
    in.Read("HC", r.HC);
    ReadScaledAmounts(in, r);
}

void ReadRecord(const Json& o, ShopCurrencyDefinition& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.Read("name", r.name);
    in.Read("priceCurrency", r.priceCurrency);
    in.Read("price", r.price);
    in.Read("itemReward", r.itemReward);
    ReadScaledAmounts(in, r);
}

void ReadRecord(const Json& o, DailyCharacterSelection& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.Read("name", r.name);
    in.Read("rvCount", r.rvCount);
    in.Read("limit", r.limit);
    in.Read("itemReward", r.itemReward);
    in.Read("count", r.count);
}

void ReadRecord(const Json& o, InAppDefinition& r, std::string_view w, CatalogReport& report)
{
    CatalogJson::Reader in(o, std::string(w), report, CatalogJson::kOptions);
    in.Read("name", r.name);
    in.Read("locName", r.locName);
    in.Read("dailyLimit", r.dailyLimit);
    in.Read("HC", r.HC);
    in.Read("lockItem", r.lockItem);
    in.Read("items", r.items);
}

} // namespace

std::optional<QuestType> QuestTypeFromName(std::string_view name)
{
    return kQuestTypes.Find(name);
}

template <class Record>
std::optional<std::vector<Record>> ReadRecordList(std::string_view text, std::string_view key,
                                                  CatalogReport& report)
{
    const std::string where = "title data \"" + std::string(key) + "\"";
    const auto parsed = JsonText::Parse<Json>(text);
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
