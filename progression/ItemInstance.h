// The backend's account records that the client hands on to the rest of the game: one owned item
// instance, one user-data value, and the maps they travel in. Read from backend answers at the
// border: a record that does not have the expected shape is refused whole.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "progression/OrderedMap.h"

namespace ostrel
{

struct UserDataRecord
{
    std::string Value;
};

// User data or character data, key -> value record.
using UserDataMap = std::map<std::string, UserDataRecord>;
// Currency code -> amount, in the order read (reward lists show that order; an answer's JSON
// object arrives with its codes sorted).
using CurrencyMap = OrderedMap<std::string, std::int32_t>;

struct ItemInstance
{
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::optional<std::int32_t> RemainingUses;
    std::optional<std::int32_t> UsesIncrementedBy;
    // Set only on an item bought with virtual currency: what the purchase cost.
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
    // The instance's own values ("level", "xp" of equipment); numbers arrive as their decimal text.
    std::map<std::string, std::string> CustomData;

    // Nothing, with the reason in `error`, when "ItemId" or "ItemInstanceId" is missing or empty,
    // or a present field has the wrong kind or range.
    [[nodiscard]] static std::optional<ItemInstance> FromJson(const nlohmann::json& json, std::string& error);
};

// {"key": {"Value": text}}: nothing, with the reason, when a value is not such a record.
[[nodiscard]] std::optional<UserDataMap> UserDataMapFromJson(const nlohmann::json& json, std::string& error);
// {"key": text}, the form of a result's data changes, as value records.
[[nodiscard]] std::optional<UserDataMap> TextMapFromJson(const nlohmann::json& json, std::string& error);
// {"code": whole number}: nothing when an amount is not a whole number in 32 bits.
[[nodiscard]] std::optional<CurrencyMap> CurrencyMapFromJson(const nlohmann::json& json, std::string& error);

} // namespace ostrel
