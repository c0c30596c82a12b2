#include "progression/ItemInstance.h"

#include <limits>

namespace ostrel
{
namespace
{

using Json = nlohmann::json;

bool ReadText(const Json& object, const char* key, std::string& out, std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return true;
    if (!found->is_string())
    {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadInt32(const Json& value, std::int32_t& out)
{
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

bool ReadOptionalInt(const Json& object, const char* key, std::optional<std::int32_t>& out,
                     std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return true;
    std::int32_t value = 0;
    if (!ReadInt32(*found, value))
    {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::optional<ItemInstance> ItemInstance::FromJson(const Json& json, std::string& error)
{
    if (!json.is_object())
    {
        error = "an item instance is not an object";
        return std::nullopt;
    }
    ItemInstance item;
    if (!ReadText(json, "ItemId", item.ItemId, error) ||
        !ReadText(json, "ItemInstanceId", item.ItemInstanceId, error) ||
        !ReadText(json, "ItemClass", item.ItemClass, error) ||
        !ReadText(json, "CatalogVersion", item.CatalogVersion, error) ||
        !ReadText(json, "UnitCurrency", item.UnitCurrency, error) ||
        !ReadOptionalInt(json, "RemainingUses", item.RemainingUses, error) ||
        !ReadOptionalInt(json, "UsesIncrementedBy", item.UsesIncrementedBy, error))
        return std::nullopt;
    if (item.ItemId.empty() || item.ItemInstanceId.empty())
    {
        error = "an item instance lacks \"ItemId\" or \"ItemInstanceId\"";
        return std::nullopt;
    }
    if (const auto price = json.find("UnitPrice"); price != json.end() && !price->is_null())
    {
        std::int32_t value = 0;
        if (!ReadInt32(*price, value) || value < 0)
        {
            error = "\"UnitPrice\" is not a non-negative whole number";
            return std::nullopt;
        }
        item.UnitPrice = static_cast<std::uint32_t>(value);
    }
    if (const auto custom = json.find("CustomData"); custom != json.end() && !custom->is_null())
    {
        if (!custom->is_object())
        {
            error = "\"CustomData\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : custom->items())
        {
            // The backend may write a number as a JSON number or as its decimal text.
            if (value.is_string())
                item.CustomData[key] = value.get<std::string>();
            else if (value.is_number_integer())
                item.CustomData[key] = value.dump();
            else
            {
                error = "custom data \"" + key + "\" is neither a text nor a whole number";
                return std::nullopt;
            }
        }
    }
    return item;
}

std::optional<UserDataMap> UserDataMapFromJson(const Json& json, std::string& error)
{
    UserDataMap map;
    if (json.is_null())
        return map;
    if (!json.is_object())
    {
        error = "user data is not an object";
        return std::nullopt;
    }
    for (const auto& [key, record] : json.items())
    {
        const auto value = record.is_object() ? record.find("Value") : record.end();
        if (!record.is_object() || value == record.end() || !value->is_string())
        {
            error = "user data \"" + key + "\" has no text value";
            return std::nullopt;
        }
        map[key] = UserDataRecord{value->get<std::string>()};
    }
    return map;
}

std::optional<UserDataMap> TextMapFromJson(const Json& json, std::string& error)
{
    UserDataMap map;
    if (json.is_null())
        return map;
    if (!json.is_object())
    {
        error = "a data map is not an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items())
    {
        if (!value.is_string())
        {
            error = "data \"" + key + "\" is not a text";
            return std::nullopt;
        }
        map[key] = UserDataRecord{value.get<std::string>()};
    }
    return map;
}

std::optional<CurrencyMap> CurrencyMapFromJson(const Json& json, std::string& error)
{
    CurrencyMap map;
    if (json.is_null())
        return map;
    if (!json.is_object())
    {
        error = "a currency map is not an object";
        return std::nullopt;
    }
    for (const auto& [code, amount] : json.items())
    {
        std::int32_t value = 0;
        if (!ReadInt32(amount, value))
        {
            error = "currency \"" + code + "\" is not a whole number";
            return std::nullopt;
        }
        map[code] = value;
    }
    return map;
}

} // namespace ostrel
