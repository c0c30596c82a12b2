#include "progression/rules/CatalogEntry.h"

#include "engine/json/JsonText.h"

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

// The largest catalog or title-data file read; the shipped ones are a few hundred kilobytes.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

template <class Any>
bool ReadTexts(const Any& json, const char* key, std::vector<std::string>& out)
{
    const auto found = json.find(key);
    if (found == json.end())
        return true;
    if (!found->is_array())
        return false;
    std::vector<std::string> list;
    for (const auto& element : *found)
    {
        if (!element.is_string())
            return false;
        list.push_back(element.template get<std::string>());
    }
    out = std::move(list);
    return true;
}

} // namespace

Json CatalogEntry::ToJson() const
{
    Json json = Json::object();
    json["ItemId"] = itemId;
    if (!itemClass.empty())
        json["ItemClass"] = itemClass;
    if (!displayName.empty())
        json["DisplayName"] = displayName;
    if (!description.empty())
        json["Description"] = description;
    if (!catalogVersion.empty())
        json["CatalogVersion"] = catalogVersion;
    if (!tags.empty())
        json["Tags"] = tags;
    if (!virtualCurrencyPrices.empty())
    {
        Json prices = Json::object();
        for (const auto& [code, price] : virtualCurrencyPrices)
            prices[code] = price;
        json["VirtualCurrencyPrices"] = std::move(prices);
    }
    if (!customData.empty())
        json["CustomData"] = customData;
    if (isStackable)
        json["IsStackable"] = true;
    if (canBecomeCharacter)
        json["CanBecomeCharacter"] = true;
    if (usageCount)
        json["UsageCount"] = *usageCount;
    return json;
}

template <class Any>
std::optional<CatalogEntry> CatalogEntry::FromJson(const Any& json, std::string_view where,
                                                   CatalogReport& report)
{
    if (!json.is_object())
    {
        report.Error(std::string(where) + ": a catalog entry is not an object");
        return std::nullopt;
    }
    CatalogReport entryReport;
    JsonReader<Any> in(json, std::string(where), entryReport, CatalogJson::kOptions);
    CatalogEntry entry;
    in.Read("ItemId", entry.itemId);
    in.Read("ItemClass", entry.itemClass);
    in.Read("DisplayName", entry.displayName);
    in.Read("Description", entry.description);
    in.Read("CatalogVersion", entry.catalogVersion);
    in.Read("CustomData", entry.customData);
    if (!ReadTexts(json, "Tags", entry.tags))
        entryReport.Error(std::string(where) + ": \"Tags\" is not a list of texts");
    if (const Any* prices = in.Member("VirtualCurrencyPrices"))
    {
        if (!prices->is_object())
            entryReport.Error(std::string(where) + ": \"VirtualCurrencyPrices\" is not an object");
        else
        {
            JsonReader<Any> price(*prices, std::string(where) + " price", entryReport, CatalogJson::kOptions);
            for (const auto& [code, value] : prices->items())
            {
                std::uint32_t amount = 0;
                if (price.Read(code, amount))
                    entry.virtualCurrencyPrices.emplace_back(code, amount);
            }
        }
    }
    in.Read("IsStackable", entry.isStackable);
    in.Read("CanBecomeCharacter", entry.canBecomeCharacter);
    std::int32_t uses = 0;
    if (in.Member("UsageCount") && in.Read("UsageCount", uses))
        entry.usageCount = uses;
    if (entry.itemId.empty())
        entryReport.Error(std::string(where) + ": \"ItemId\" is missing or empty");
    if (!entryReport.empty())
    {
        report.Append(entryReport);
        return std::nullopt;
    }
    return entry;
}

template std::optional<CatalogEntry> CatalogEntry::FromJson(const nlohmann::json&, std::string_view,
                                                            CatalogReport&);
template std::optional<CatalogEntry> CatalogEntry::FromJson(const nlohmann::ordered_json&, std::string_view,
                                                            CatalogReport&);

Json CatalogToJson(std::string_view catalogVersion, const std::vector<CatalogEntry>& entries)
{
    Json catalog = Json::array();
    for (const CatalogEntry& entry : entries)
        catalog.push_back(entry.ToJson());
    Json json = Json::object();
    json["CatalogVersion"] = std::string(catalogVersion);
    json["Catalog"] = std::move(catalog);
    return json;
}

std::optional<std::vector<CatalogEntry>> LoadCatalogFile(const std::filesystem::path& path,
                                                         CatalogReport& report)
{
    const auto json = JsonText::ReadFile<Json>(path, path.string(), report, kMaxFileBytes);
    if (!json)
        return std::nullopt;
    if (!json->is_object() || !json->contains("Catalog") || !(*json)["Catalog"].is_array())
    {
        report.Error(path.string() + ": not a catalog file ({\"CatalogVersion\", \"Catalog\": [...]})");
        return std::nullopt;
    }
    std::string version;
    CatalogReport fileReport;
    CatalogJson::Reader(*json, path.string(), fileReport, CatalogJson::kOptions)
        .Read("CatalogVersion", version);
    std::vector<CatalogEntry> entries;
    const Json& catalog = (*json)["Catalog"];
    for (std::size_t i = 0; i < catalog.size(); ++i)
    {
        auto entry =
            CatalogEntry::FromJson(catalog[i], path.string() + " entry " + std::to_string(i), fileReport);
        if (!entry)
            continue;
        if (entry->catalogVersion.empty())
            entry->catalogVersion = version;
        entries.push_back(std::move(*entry));
    }
    if (!fileReport.empty())
    {
        report.Append(fileReport);
        return std::nullopt;
    }
    return entries;
}

std::optional<TitleDataMap> LoadTitleDataFile(const std::filesystem::path& path, CatalogReport& report)
{
    const auto json = JsonText::ReadFile<Json>(path, path.string(), report, kMaxFileBytes);
    if (!json)
        return std::nullopt;
    if (!json->is_object())
    {
        report.Error(path.string() + ": not a JSON object of title-data texts");
        return std::nullopt;
    }
    TitleDataMap data;
    for (const auto& [key, value] : json->items())
    {
        if (!value.is_string())
        {
            report.Error(path.string() + ": title data \"" + key + "\" is not a text");
            return std::nullopt;
        }
        data[key] = value.get<std::string>();
    }
    return data;
}

} // namespace ostrel
