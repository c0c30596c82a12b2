#include "progression/rules/CatalogJson.h"

#include "engine/json/JsonText.h"
#include "engine/json/NumberText.h"

#include <cmath>
#include <limits>

namespace ostrel
{

namespace
{

const CatalogJson::Json* Member(const CatalogJson::Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

bool IntegerOf(const CatalogJson::Json& value, std::int64_t& out)
{
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(number);
        return true;
    }
    if (value.is_number_integer())
    {
        out = value.get<std::int64_t>();
        return true;
    }
    return false;
}

} // namespace

std::optional<CatalogJson::Json> CatalogJson::Parse(std::string_view text)
{
    return JsonText::Parse<Json>(text);
}

void CatalogJson::Refuse(std::string_view key, std::string_view expected, std::string_view where,
                         CatalogReport& report)
{
    report.Error(std::string(where) + ": \"" + std::string(key) + "\" is not " + std::string(expected));
}

void CatalogJson::Read(const Json& object, std::string_view key, std::int32_t& out, std::string_view where,
                       CatalogReport& report)
{
    const Json* value = Member(object, key);
    if (!value)
        return;
    std::int64_t number = 0;
    if (IntegerOf(*value, number) && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max())
    {
        out = static_cast<std::int32_t>(number);
        return;
    }
    if (value->is_string() && NumberText::ParseInt(value->get_ref<const std::string&>(), out))
        return;
    Refuse(key, "a whole number", where, report);
}

void CatalogJson::Read(const Json& object, std::string_view key, std::uint32_t& out, std::string_view where,
                       CatalogReport& report)
{
    const Json* value = Member(object, key);
    if (!value)
        return;
    std::int64_t number = 0;
    if (IntegerOf(*value, number) && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max())
    {
        out = static_cast<std::uint32_t>(number);
        return;
    }
    if (value->is_string() && NumberText::ParseUInt(value->get_ref<const std::string&>(), out))
        return;
    Refuse(key, "a whole number from 0", where, report);
}

void CatalogJson::Read(const Json& object, std::string_view key, float& out, std::string_view where,
                       CatalogReport& report)
{
    const Json* value = Member(object, key);
    if (!value)
        return;
    if (value->is_number())
    {
        const double number = value->get<double>();
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
        {
            out = static_cast<float>(number);
            return;
        }
    }
    else if (value->is_string() && NumberText::ParseFloat(value->get_ref<const std::string&>(), out))
    {
        return;
    }
    Refuse(key, "a number", where, report);
}

void CatalogJson::Read(const Json& object, std::string_view key, bool& out, std::string_view where,
                       CatalogReport& report)
{
    const Json* value = Member(object, key);
    if (!value)
        return;
    if (value->is_boolean())
    {
        out = value->get<bool>();
        return;
    }
    if (value->is_string() && NumberText::ParseFlag(value->get_ref<const std::string&>(), out))
        return;
    Refuse(key, "true or false", where, report);
}

void CatalogJson::Read(const Json& object, std::string_view key, std::string& out, std::string_view where,
                       CatalogReport& report)
{
    const Json* value = Member(object, key);
    if (!value)
        return;
    if (value->is_string())
    {
        out = value->get<std::string>();
        return;
    }
    Refuse(key, "a text", where, report);
}

bool CatalogJson::ReadEnumValue(const Json& object, std::string_view key, int& out, int first, int last,
                                NameLookup byName, std::string_view where, CatalogReport& report)
{
    const Json* value = Member(object, key);
    if (!value)
        return false;
    std::int64_t number = 0;
    std::int32_t parsed = 0;
    if (IntegerOf(*value, number) && number >= first && number <= last)
    {
        out = static_cast<int>(number);
        return true;
    }
    if (value->is_string())
    {
        const auto& text = value->get_ref<const std::string&>();
        if (NumberText::ParseInt(text, parsed) && parsed >= first && parsed <= last)
        {
            out = parsed;
            return true;
        }
        if (byName)
            if (const auto named = byName(text))
            {
                out = *named;
                return true;
            }
    }
    Refuse(key, "one of the values " + std::to_string(first) + " to " + std::to_string(last), where, report);
    return false;
}

} // namespace ostrel
