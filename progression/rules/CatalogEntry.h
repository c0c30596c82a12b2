// One entry of a backend catalog as the backend hands it over, and the title data's key-to-text
// map. The game's catalog reader, the backend stand-in and the balancing upload share these, and
// the content files under content/backend/ hold them as JSON (member names as the backend's).
#pragma once

#include "progression/rules/CatalogJson.h"
#include "progression/rules/CatalogReport.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel
{

using TitleDataMap = std::map<std::string, std::string>;

struct CatalogEntry
{
    std::string itemId;
    std::string itemClass;
    std::string displayName;
    std::string description;
    std::string catalogVersion;
    std::vector<std::string> tags;
    // Currency code -> price, in the order the backend lists them (the first one is the price
    // the game shows).
    std::vector<std::pair<std::string, std::uint32_t>> virtualCurrencyPrices;
    // A JSON text, or empty.
    std::string customData;
    // What the backend keeps per entry and the game does not read: whether grants stack into one
    // instance, whether owning it may create a character, and the uses one grant adds (none for a
    // durable item).
    bool isStackable = false;
    bool canBecomeCharacter = false;
    std::optional<std::int32_t> usageCount;

    // {"ItemId", "ItemClass", "DisplayName", "Description", "CatalogVersion", "Tags",
    //  "VirtualCurrencyPrices", "CustomData", "IsStackable", "CanBecomeCharacter", "UsageCount"};
    // empty texts and lists, false flags and a missing use count are left out.
    CatalogJson::Json ToJson() const;
    // Nothing, with the reasons in `report`, when a member has the wrong kind or "ItemId" is
    // missing or empty. `json` is a nlohmann::json or a nlohmann::ordered_json.
    template <class Any>
    [[nodiscard]] static std::optional<CatalogEntry> FromJson(const Any& json, std::string_view where,
                                                              CatalogReport& report);
};

// Catalog files: {"CatalogVersion": name, "Catalog": [entries]}. An entry without its own
// "CatalogVersion" takes the file's. Nothing when the file cannot be read or any entry is refused.
std::optional<std::vector<CatalogEntry>> LoadCatalogFile(const std::filesystem::path& path,
                                                         CatalogReport& report);
CatalogJson::Json CatalogToJson(std::string_view catalogVersion, const std::vector<CatalogEntry>& entries);

// Title-data files: one JSON object of key -> text. Nothing when the file cannot be read, is not
// an object, or a value is not a text.
std::optional<TitleDataMap> LoadTitleDataFile(const std::filesystem::path& path, CatalogReport& report);

} // namespace ostrel
