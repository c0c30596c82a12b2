#include "progression/rules/CatalogEntry.h"

#include <fstream>
#include <sstream>

namespace ostrel
{

namespace
{

using Json = CatalogJson::Json;

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, CatalogReport& report)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        report.Error(path.string() + ": cannot be opened");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
    {
        report.Error(path.string() + ": cannot be read");
        return std::nullopt;
    }
    return text.str();
}

bool ReadTexts(const Json& json, const char* key, std::vector<std::string>& out)
{
    const auto found = json.find(key);
    if (found == json.end())
        return true;
    if (!found->is_array())
        return false;
    std::vector<std::string> list;
    for (const Json& element : *found)
    {
        if (!element.is_string())
            return false;
        list.push_back(element.get<std::string>());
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

std::optional<CatalogEntry> CatalogEntry::FromJson(const Json& json, std::string_view where,
                                                   CatalogReport& report)
{
    if (!json.is_object())
    {
        report.Error(std::string(where) + ": a catalog entry is not an object");
        return std::nullopt;
    }
    CatalogReport entryReport;
    CatalogEntry entry;
    CatalogJson::Read(json, "ItemId", entry.itemId, where, entryReport);
    CatalogJson::Read(json, "ItemClass", entry.itemClass, where, entryReport);
    CatalogJson::Read(json, "DisplayName", entry.displayName, where, entryReport);
    CatalogJson::Read(json, "Description", entry.description, where, entryReport);
    CatalogJson::Read(json, "CatalogVersion", entry.catalogVersion, where, entryReport);
    CatalogJson::Read(json, "CustomData", entry.customData, where, entryReport);
    if (!ReadTexts(json, "Tags", entry.tags))
        entryReport.Error(std::string(where) + ": \"Tags\" is not a list of texts");
    if (const auto prices = json.find("VirtualCurrencyPrices"); prices != json.end())
    {
        if (!prices->is_object())
            entryReport.Error(std::string(where) + ": \"VirtualCurrencyPrices\" is not an object");
        else
            for (const auto& [code, value] : prices->items())
            {
                std::uint32_t price = 0;
                const Json one = Json{{code, value}};
                CatalogReport priceReport;
                CatalogJson::Read(one, code, price, std::string(where) + " price", priceReport);
                entryReport.Append(priceReport);
                if (priceReport.empty())
                    entry.virtualCurrencyPrices.emplace_back(code, price);
            }
    }
    CatalogJson::Read(json, "IsStackable", entry.isStackable, where, entryReport);
    CatalogJson::Read(json, "CanBecomeCharacter", entry.canBecomeCharacter, where, entryReport);
    if (json.contains("UsageCount"))
    {
        std::int32_t uses = 0;
        CatalogReport usesReport;
        CatalogJson::Read(json, "UsageCount", uses, where, usesReport);
        entryReport.Append(usesReport);
        if (usesReport.empty())
            entry.usageCount = uses;
    }
    if (entry.itemId.empty())
        entryReport.Error(std::string(where) + ": \"ItemId\" is missing or empty");
    if (!entryReport.empty())
    {
        report.Append(entryReport);
        return std::nullopt;
    }
    return entry;
}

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
    const auto text = ReadWholeFile(path, report);
    if (!text)
        return std::nullopt;
    const auto json = CatalogJson::Parse(*text);
    if (!json || !json->is_object() || !json->contains("Catalog") || !(*json)["Catalog"].is_array())
    {
        report.Error(path.string() + ": not a catalog file ({\"CatalogVersion\", \"Catalog\": [...]})");
        return std::nullopt;
    }
    std::string version;
    CatalogReport fileReport;
    CatalogJson::Read(*json, "CatalogVersion", version, path.string(), fileReport);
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
    const auto text = ReadWholeFile(path, report);
    if (!text)
        return std::nullopt;
    const auto json = CatalogJson::Parse(*text);
    if (!json || !json->is_object())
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
